// About Zel Rove: the menu's last item shows the about dialog, whose version line reads the
// add-on's version however often it is shown.
#include <string>

#include <gtest/gtest.h>

#include "addon/AboutDialog.h"
#include "addon/ZelRoveAddon.h"
#include "framework/core/addonbase/AddonEntry.h"
#include "framework/core/events/MenuEvent.h"
#include "platform/api/EnvironmentRecord.h"
#include "platform/dg/DialogManager.h"
#include "sim/host/HostDrivers.h"
#include "tests/addon/AddonFixture.h"

namespace {
namespace about_dialog_test {

namespace {

// Starts the real add-on in-process and drives its about dialog with scripted user acts. The
// constructor runs the host entries in their start-up order and keeps the global add-on. A test
// first queues the acts, then shows the dialog through the menu or by calling Execute, and
// afterwards reads the dialog log and the lists of failures. The destructor shuts the add-on down
// before the base fixture's destructor checks that none is left.
class AboutDialogTest : public addontest::RealAddonTest {
protected:
	AboutDialogTest()
	{
		DGTest::ClearDialogs();
		EnvironmentRecord record{};
		// 2 is the answer for an accepted record. A failed start only marks the test as failed
		// here, since a constructor cannot use the ASSERT macros, so the first test checks the
		// pointer itself.
		EXPECT_EQ(morvanix::AddonEntry::CheckEnvironment(&record), 2);
		EXPECT_EQ(morvanix::AddonEntry::RegisterInterface(), NoError);
		EXPECT_EQ(morvanix::AddonEntry::Initialize(), NoError);
		addon = dynamic_cast<zellink::ZelRoveAddon*>(morvanix::Addon::GetGlobal());
	}
	~AboutDialogTest() override
	{
		morvanix::AddonEntry::FreeData();
		DGTest::ClearDialogs();
	}

	static void Queue(DGTest::DialogAct::Kind kind, Int16 item)
	{
		DGTest::DialogAct act;
		act.kind = kind;
		act.item = item;
		DGTest::QueueDialogAct(zellink::AboutDialog::ResourceId, act);
	}
	// The dialog log's lines, one a line.
	static std::string Log()
	{
		std::string text;
		for (const DGTest::DialogLine& line : DGTest::DialogLog())
			text += std::string(static_cast<std::size_t>(line.depth) * 2, ' ') + line.text + "\n";
		return text;
	}
	static std::size_t Count(const std::string& text, const std::string& part)
	{
		std::size_t count = 0;
		// The search resumes one character after each hit, so overlapping hits count too: "aa" is
		// found twice in "aaa".
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
			++count;
		return count;
	}

	zellink::ZelRoveAddon* addon = nullptr;
};

TEST_F(AboutDialogTest, TheMenuShowsTheVersionEveryTime)
{
	ASSERT_NE(addon, nullptr);
	ASSERT_NE(dynamic_cast<zellink::AboutDialog*>(addon->GetToolList()[1]), nullptr);
	Queue(DGTest::DialogAct::Click, 1);
	Queue(DGTest::DialogAct::Click, 1);
	EXPECT_EQ(sim::HostDrivers(host_).ChooseMenu(32500, 14), NoError);
	EXPECT_EQ(sim::HostDrivers(host_).ChooseMenu(32500, 14), NoError);
	const std::string log = Log();
	EXPECT_EQ(Count(log, "\"Version 1.12\""), 2u) << log;
	// Text appended at the second showing instead of set anew would read "1.121.12".
	EXPECT_EQ(Count(log, "1.121.12"), 0u) << log;
	EXPECT_NE(log.find("About Zel Rove"), std::string::npos) << log;
	EXPECT_EQ(addon->GetVersionText(), "1.12");
	EXPECT_TRUE(DGTest::DialogFailures().empty());
	// Two showings used up the two queued clicks.
	EXPECT_EQ(DGTest::QueuedActs(), 0u);
	EXPECT_EQ(DGTest::OpenDialogCount(), 0u);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(AboutDialogTest, ExecuteAnswersWhetherTheUserClickedOK)
{
	zellink::AboutDialog* about = dynamic_cast<zellink::AboutDialog*>(addon->GetToolList()[1]);
	ASSERT_NE(about, nullptr);
	morvanix::MenuEvent event(32500, 14);
	Queue(DGTest::DialogAct::Click, 1);
	EXPECT_TRUE(about->Execute(event));
	Queue(DGTest::DialogAct::CloseBox, 0);
	EXPECT_FALSE(about->Execute(event));
	EXPECT_TRUE(DGTest::DialogFailures().empty());
	// The same object ran twice, and neither run may leave its controls behind.
	EXPECT_EQ(about->GetControls().GetCount(), 0u);
}

}  // namespace

}  // namespace about_dialog_test
}  // namespace
