#include "platform/dg/ActiveWindow.h"

namespace {

Int16 activeWindow = 0;

}  // namespace

Int16 DGGetActiveWindow()
{
	return activeWindow;
}

namespace DGTest {

void SetActiveWindow(Int16 dialogId)
{
	activeWindow = dialogId;
}

}  // namespace DGTest
