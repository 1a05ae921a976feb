/*
 * Answers the dialog id behind a control's address, or 0 without a panel.
 */
#include "framework/ui/ControlRove.h"

#include "framework/ui/InterfacePanel.h"

namespace morvanix {

Int16 ControlRove::GetDialogId() const
{
	return panel == nullptr ? 0 : static_cast<Int16>(panel->GetDialogId());
}

}  // namespace morvanix
