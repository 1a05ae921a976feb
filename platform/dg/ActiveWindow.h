// The dialog manager's active window.
#pragma once

#include "platform/gsroot/GSTypes.h"

// The id of the active dialog or palette; 0 when none is.
Int16 DGGetActiveWindow();

namespace DGTest {

// Until the dialog manager opens windows of its own, tests name the active one here.
void SetActiveWindow(Int16 dialogId);

}  // namespace DGTest
