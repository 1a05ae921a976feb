/*
 * Answers which window is active: the one a test has named, otherwise the dialog manager's front
 * dialog.
 */
#include "platform/dg/ActiveWindow.h"

#include "platform/dg/DialogManager.h"

namespace {

Int16 namedWindow = 0;

}  // namespace

Int16 DGGetActiveWindow()
{
	return namedWindow != 0 ? namedWindow : DGTest::FrontDialog();
}

namespace DGTest {

void SetActiveWindow(Int16 dialogId)
{
	namedWindow = dialogId;
}

}  // namespace DGTest
