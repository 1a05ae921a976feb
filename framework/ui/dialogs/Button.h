// A push button: its text and image within the limits, the host's button object while the dialog
// shows it (shared with the control's copies). Its setting always holds 0.
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/ui/dialogs/DialogControl.h"

namespace DG {
class Button;
}

namespace morvanix {

class Button : public DialogControl {
public:
	explicit Button(const ControlRove& link, Int16 firstLimit = 1, Int16 secondLimit = 1)
		: DialogControl(link, firstLimit, secondLimit)
	{
	}
	Button(const Button& other) = default;
	~Button() override;

	Button* Clone() const override;
	Setting* MakeSetting(Int16 i, Int16 j) const override;
	String GetText(Int16 i, Int16 j) const override;
	Int32 GetImageId(Int16 i, Int16 j) const override;
	void SetText(const String& text, Int16 i, Int16 j) override;
	void SetImageId(Int32 image, Int16 i, Int16 j) override;
	void CreateItem(const DG::Panel& panel) override;
	void ReleaseItem() override;

	const boost::shared_ptr<DG::Button>& GetHostItem() const { return item; }

private:
	boost::shared_ptr<DG::Button> item;
};

}  // namespace morvanix
