// An edit field: a text like a static text's, and the host's edit item object while the dialog
// shows it (shared with the control's copies).
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/ui/dialogs/StaticText.h"

namespace DG {
class TextEdit;
}

namespace morvanix {

class EditText : public SingleText {
public:
	explicit EditText(const ControlRove& link, Int16 firstLimit = 1, Int16 secondLimit = 1)
		: SingleText(link, firstLimit, secondLimit)
	{
	}
	EditText(const EditText& other) = default;
	~EditText() override;

	EditText* Clone() const override;
	Setting* MakeSetting(Int16 i, Int16 j) const override;
	void LoadFromSetting(const Setting& setting, Int16 i, Int16 j) override;
	void CreateItem(const DG::Panel& panel) override;
	void ReleaseItem() override;

	using DialogControl::GetText;
	using DialogControl::SetText;
	virtual String GetText() const;
	virtual void SetText(const String& text);

	const boost::shared_ptr<DG::TextEdit>& GetHostItem() const { return item; }

private:
	boost::shared_ptr<DG::TextEdit> item;
};

}  // namespace morvanix
