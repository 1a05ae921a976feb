// A check box: its value as a boolean setting (any non-zero number checks it), and the host's check
// box object while the dialog shows it. A copy starts without a host object.
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/ui/dialogs/StaticText.h"

namespace DG {
class CheckBox;
}

namespace morvanix {

class CheckboxControl : public SingleText {
public:
	explicit CheckboxControl(const ControlRove& link, Int16 firstLimit = 1, Int16 secondLimit = 1)
		: SingleText(link, firstLimit, secondLimit)
	{
	}
	CheckboxControl(const CheckboxControl& other);
	~CheckboxControl() override;

	CheckboxControl* Clone() const override;
	// Checked within the limits; false outside.
	bool GetValue(Int16 i, Int16 j) const override;
	Setting* MakeSetting(Int16 i, Int16 j) const override;
	// The setting read as a 32-bit number; checked when it is not 0.
	void LoadFromSetting(const Setting& setting, Int16 i, Int16 j) override;
	void CreateItem(const DG::Panel& panel) override;
	void ReleaseItem() override;

	using DialogControl::GetText;
	using DialogControl::SetText;
	virtual String GetText() const;
	virtual void SetText(const String& text);
	virtual void SetValue(bool checked, Int16 i, Int16 j);

	const boost::shared_ptr<DG::CheckBox>& GetHostItem() const { return item; }

private:
	boost::shared_ptr<DG::CheckBox> item;
};

}  // namespace morvanix
