// The dialog manager's active window.
#pragma once

#include "platform/gsroot/GSTypes.h"

// The id of the active dialog or palette; 0 when none is.
Int16 DGGetActiveWindow();

namespace DGTest {

// Names a window to answer in place of the front dialog; 0 lets the front dialog answer again.
void SetActiveWindow(Int16 dialogId);

}  // namespace DGTest
