// The progress window over the stand-in host's window: opening once at a time, phases, the bar,
// the cancel button, and closing with the last pointer.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/text/String.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "platform/api/HostApi.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace progress_window_test {

namespace {

using morvanix::ProgressMonitor;
using morvanix::ProgressWindow;
using morvanix::String;

// Drives the progress window against a simulated host and checks both sides: what the window
// object answers, and what the host's progress record and call log hold. The window lives as long
// as its shared pointers, and only one can be open, so each test must drop its pointer before
// opening another or ending. Tests clear the call log just before the steps whose host calls they
// compare.
class ProgressWindowTest : public sim::SimHostTest {
protected:
	// Runs after the test body's own pointers are gone but before the base class is destroyed, so
	// a window still open here means a pointer or a flag was left behind.
	~ProgressWindowTest() override { EXPECT_FALSE(ProgressWindow::IsOpen()); }

	sim::HostProgress& Progress() { return host_.Store().Progress(); }
	std::vector<std::string> Calls() const { return host_.CallLog(); }
};

TEST_F(ProgressWindowTest, OneWindowAtATimeAndItClosesWithTheLastPointer)
{
	boost::shared_ptr<ProgressWindow> first = ProgressWindow::Open(String("Zel Annotator"), 1);
	ASSERT_TRUE(first);
	EXPECT_TRUE(ProgressWindow::IsOpen());
	EXPECT_TRUE(Progress().open);
	EXPECT_EQ(Progress().title, "Zel Annotator");
	EXPECT_EQ(Progress().phases, 1);

	// The second asks the host nothing.
	host_.ClearCallLog();
	EXPECT_FALSE(ProgressWindow::Open(String("Other"), 3));
	EXPECT_TRUE(Calls().empty());

	// Two owners now share one window; dropping the first leaves the host's window open, dropping
	// the second closes it. The log then holds that single close call, so neither the refused open
	// nor the copy reached the host.
	boost::shared_ptr<ProgressWindow> second = first;
	first.reset();
	EXPECT_TRUE(Progress().open);
	second.reset();
	EXPECT_FALSE(Progress().open);
	EXPECT_FALSE(ProgressWindow::IsOpen());
	EXPECT_EQ(Calls(), std::vector<std::string>{"Interface CPWD"});

	// Closed, a window opens again.
	boost::shared_ptr<ProgressWindow> again = ProgressWindow::Open(String("Again"), 3);
	ASSERT_TRUE(again);
	EXPECT_EQ(Progress().opened, 2u);
}

TEST_F(ProgressWindowTest, ARefusedOpenGivesNoWindowAndLeavesNoneOpen)
{
	// Never switched off here, yet the last open of this test succeeds: the refusal is spent on
	// one open.
	Progress().refuseOpen = true;
	EXPECT_FALSE(ProgressWindow::Open(String("Zel Annotator"), 1));
	EXPECT_FALSE(ProgressWindow::IsOpen());
	// The failure is tied to the exact call text, title and phase count included, so opening "T"
	// with 3 phases is not hit by it.
	host_.Store().Services().FailCall("Interface IPWD \"T\" 2", HostErrMissing);
	EXPECT_FALSE(ProgressWindow::Open(String("T"), 2));
	EXPECT_FALSE(ProgressWindow::IsOpen());
	EXPECT_TRUE(ProgressWindow::Open(String("T"), 3));
}

TEST_F(ProgressWindowTest, PhasesAndTheBar)
{
	boost::shared_ptr<ProgressWindow> window = ProgressWindow::Open(String("Update Annotation"), 3);
	ASSERT_TRUE(window);
	host_.ClearCallLog();
	window->SetPhase(String("Processing request..."), 10);
	window->Advance();
	window->Increase(4);
	// Setting replaces the sum: the bar goes 1, then 5, then back to 2.
	window->SetValue(2);
	EXPECT_EQ(Progress().phase, 1);
	EXPECT_EQ(Progress().phaseText, "Processing request...");
	EXPECT_EQ(Progress().steps, 10);
	EXPECT_EQ(Progress().value, 2);
	window->SkipPhases(0);
	window->SkipPhases(-1);
	// Skipping sends one empty phase of one step for each phase skipped, taking the phase from 1
	// to 3. The counts 0 and -1 before it send nothing, which leaves six calls in the log.
	window->SkipPhases(2);
	EXPECT_EQ(Progress().phase, 3);
	EXPECT_EQ(Calls(), (std::vector<std::string>{"Interface SPRP \"Processing request...\" 10", "Interface IPRV 1",
												  "Interface IPRV 4", "Interface SPRV 2", "Interface SPRP \"\" 1",
												  "Interface SPRP \"\" 1"}));

	// The monitor base takes the same reports and does nothing.
	ProgressMonitor quiet;
	host_.ClearCallLog();
	quiet.SetValue(1);
	quiet.Increase(1);
	quiet.Advance();
	EXPECT_TRUE(Calls().empty());
}

TEST_F(ProgressWindowTest, CancelledExactlyOnTheHostsCancelAnswer)
{
	// The queued 3 makes the third question the cancelled one, after two that answer false.
	Progress().cancelQueue.push_back(3);
	boost::shared_ptr<ProgressWindow> window = ProgressWindow::Open(String("Zel Annotator"), 1);
	ASSERT_TRUE(window);
	EXPECT_FALSE(window->IsCancelled());
	EXPECT_FALSE(window->IsCancelled());
	EXPECT_TRUE(window->IsCancelled());
	EXPECT_TRUE(window->IsCancelled());  // until the window closes
	// Needed before the next open: the assignment calls Open while the old pointer is still held,
	// and a second window would be refused.
	window.reset();

	window = ProgressWindow::Open(String("Zel Annotator"), 1);
	EXPECT_FALSE(window->IsCancelled());
	// Codes such as 1 are not zero either, so a plain test for "not zero" would take them for a
	// cancel.
	for (const GSErrCode other : {HostErrMissing, HostErrBadParameters, GSErrCode(0x81060004), GSErrCode(1)}) {
		host_.Store().Services().FailCall("Interface CANC", other);
		EXPECT_FALSE(window->IsCancelled()) << other;
	}
	host_.Store().Services().FailCall("Interface CANC", ProgressWindow::CancelledAnswer);
	EXPECT_TRUE(window->IsCancelled());
}

}  // namespace

}  // namespace progress_window_test
}  // namespace
