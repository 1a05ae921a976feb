// The question a palette action asks before it changes anything (dialog 32515, modal): one
// message of string list 32523 and a "Don't ask next time" box. The dialog only shows the message
// and reports the answer and the box; the action keeps the preference.
#pragma once

#include "framework/ui/dialogs/Dialog.h"

namespace morvanix {
class CheckboxControl;
}

namespace zellink {

class ActionQueryDialog : public morvanix::Dialog {
public:
	static constexpr UInt16 ResourceId = 32515;
	static constexpr Int16 OkItem = 1;
	static constexpr Int16 CancelItem = 2;
	static constexpr Int16 MessageItem = 3;
	static constexpr Int16 DontAskItem = 4;

	// kind: the item of string list 32523 that the dialog shows.
	explicit ActionQueryDialog(UInt16 kind);
	~ActionQueryDialog() override;

	// The message, and the box cleared.
	void Init() override;
	// OK: the box's state is kept.
	void OnAccept(morvanix::Event& event) override;
	// The host closed the dialog: its controls go with it.
	void OnClose() override;

	UInt16 GetKind() const { return kind; }
	// Whether the box was checked when the user clicked OK.
	bool DontAsk() const { return dontAsk; }

private:
	UInt16 kind;
	morvanix::CheckboxControl* checkBox = nullptr;
	bool dontAsk = false;
};

}  // namespace zellink
