// The address of one dialog item: its item id (65535: none) and the panel that shows it (not
// owned; null: none).
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class InterfacePanel;

class ControlRove {
public:
	static constexpr UInt16 NoItem = 65535;

	ControlRove() = default;
	ControlRove(UInt16 item, InterfacePanel* panel) : item(item), panel(panel) {}

	UInt16 GetItem() const { return item; }
	InterfacePanel* GetPanel() const { return panel; }
	void SetItem(UInt16 value) { item = value; }
	void SetPanel(InterfacePanel* value) { panel = value; }

	// The panel's dialog id; 0 without a panel.
	Int16 GetDialogId() const;

	bool operator==(const ControlRove& other) const { return item == other.item && panel == other.panel; }
	bool operator!=(const ControlRove& other) const { return !(*this == other); }
	// By item id as a signed 16-bit value.
	bool operator<(const ControlRove& other) const
	{
		return static_cast<Int16>(item) < static_cast<Int16>(other.item);
	}

private:
	UInt16 item = NoItem;
	InterfacePanel* panel = nullptr;
};

}  // namespace morvanix
