/*
 * Asks the panel on each call, so the answer follows the panel's current dialog id.
 */
#include "framework/ui/dialogs/ControlRove.h"

#include "framework/ui/events/InterfacePanel.h"

namespace morvanix {

Int16 ControlRove::GetDialogId() const
{
	return panel == nullptr ? 0 : static_cast<Int16>(panel->GetDialogId());
}

}  // namespace morvanix
