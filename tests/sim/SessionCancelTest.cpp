// The scripted user's progress cancels: one queued with "cancel-progress after N" goes to the next
// window opened; a window that closes before its N-th check leaves it untaken, and the player tells
// that as a failure, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api/HostApi.h"
#include "sim/host/HostProgress.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace session_cancel_test {

class SessionCancelTest : public sim::SimHostTest {
protected:
	void Queue(const std::string& text)
	{
		sim::SessionScript script;
		ASSERT_TRUE(script.Parse(text, "s.zss")) << script.Error();
		std::vector<sim::PlayedLine> lines;
		std::string failure;
		ASSERT_TRUE(player.Play(script.Steps().at(0), lines, failure));
		EXPECT_EQ(failure, "");
	}
	// A window titled title that checks for cancel checks times (stopping at a cancel), then
	// closes; true when the user cancelled it.
	static bool Window(const char* title, int checks)
	{
		Int32 phases = 1;
		EXPECT_EQ(HostApi::Interface(FourCharCode("IPWD"), const_cast<char*>(title), &phases), NoError);
		bool cancelled = false;
		for (int i = 0; i < checks && !cancelled; ++i)
			cancelled = HostApi::Interface(FourCharCode("CANC"), nullptr, nullptr) == sim::HostProgress::CancelAnswer;
		EXPECT_EQ(HostApi::Interface(FourCharCode("CPWD"), nullptr, nullptr), NoError);
		return cancelled;
	}

	sim::SessionPlayer player{host_};
};

TEST_F(SessionCancelTest, ACancelItsWindowClosedBeforeReachingIsToldOnceAsUnused)
{
	struct Case {
		int after;
		int checks;
		bool cancelled;
		std::vector<std::string> failures;
	} cases[] = {
		{3, 1, false,
		 {"the progress cancel after 3 of the script went unused: the window \"Waiting\" closed after 1 cancel "
		  "check(s)"}},
		{3, 0, false,
		 {"the progress cancel after 3 of the script went unused: the window \"Waiting\" closed after 0 cancel "
		  "check(s)"}},
		{3, 3, true, {}},
		{1, 5, true, {}},
	};
	for (const Case& c : cases) {
		Queue("cancel-progress after " + std::to_string(c.after));
		EXPECT_EQ(player.CancelsLeft(), 1u);
		EXPECT_EQ(Window("Waiting", c.checks), c.cancelled) << c.after << " " << c.checks;
		// Taken by the window either way: not left in the queue, and told only when unreached.
		EXPECT_EQ(player.CancelsLeft(), 0u);
		EXPECT_EQ(player.NewCancelFailures(), c.failures) << c.after << " " << c.checks;
		EXPECT_EQ(player.NewCancelFailures(), std::vector<std::string>{});
	}
	// A window with no cancel queued is nothing the script said.
	EXPECT_FALSE(Window("Quiet", 2));
	EXPECT_EQ(player.NewCancelFailures(), std::vector<std::string>{});
}

}  // namespace session_cancel_test
}  // namespace
