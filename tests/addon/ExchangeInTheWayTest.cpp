// A request that cannot be made because something is in the way of the exchange files: the user is
// told which file, no annotator is started and nothing is waited for; once it is out of the way, the
// next request is answered.
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "framework/core/host/Host.h"
#include "platform/io/File.h"
#include "platform/win/Clock.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace exchange_in_the_way_test {

class ExchangeInTheWayTest : public addontest::ExchangeTest {
protected:
	// The message naming what is in the way, with the Windows path of the exchange file.
	static std::string InTheWay(const std::string& name)
	{
		return "The request to the Zel Annotator cannot be made: \"C:\\Users\\" + IO::MachineFolder::GetUserName() +
			   "\\AppData\\Roaming\\Zel Rove" + (name.empty() ? "" : "\\" + name) +
			   "\" is in the way. Please move or remove it, then try again.";
	}
};

TEST_F(ExchangeInTheWayTest, EachBlockedExchangeFileIsNamedAndNothingIsStarted)
{
	const std::string folder = Exchange("");
	const std::string parent = folder.substr(0, folder.size() - std::string("Zel Rove/").size());
	// The obstacle's place under the roaming folder, whether it is a folder (holding a file, so
	// that it is not empty) or a file, and the name the user is told.
	struct Case {
		const char* name;
		const char* place;
		bool folder;
		const char* blocked;
	};
	const Case cases[] = {
		{"the exchange folder is a file", "Zel Rove", false, ""},
		{"the result file is a folder", "Zel Rove/VURAradov.xml", true, "VURAradov.xml"},
		{"the flag file is a folder", "Zel Rove/VEZUdev.txt", true, "VEZUdev.txt"},
		{"the command file is a folder", "Zel Rove/ZOZAraraze.xml", true, "ZOZAraraze.xml"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		DGTest::ClearAlerts();
		host_.ClearCallLog();
		zelwin::FakeClock::ResetSleepCounters();
		std::remove(sim::SessionPlayer::AnnotatorLogPath().c_str());
		const std::string place = parent + c.place;
		// The command file of the last request is still there.
		std::remove(place.c_str());
		if (c.folder) {
			IO::MachineFolder::MakeLinuxFolders(place);
			WriteText(place + "/inside.txt", "keep");
		} else {
			IO::MachineFolder::MakeLinuxFolders(parent);
			WriteText(place, "a file");
		}
		Script({"spec C:\\Specs\\Other.zsp"});
		EXPECT_FALSE(RequestSpecification());
		EXPECT_EQ(AlertTexts(), std::vector<std::string>{InTheWay(c.blocked)});
		ASSERT_FALSE(DGTest::ShownAlerts().empty());
		EXPECT_EQ(DGTest::ShownAlerts()[0].kind, -1);
		// Nothing was started, so nothing was waited for and the answer is still unread.
		EXPECT_EQ(Log(), "");
		EXPECT_EQ(zelwin::FakeClock::GetSleepCount(), 0u);
		EXPECT_EQ(Calls("Interface IPWD \"Zel Annotator\" 1"), 0u);
		// What was in the way is left as it was.
		struct stat st;
		ASSERT_EQ(::stat(place.c_str(), &st), 0);
		EXPECT_EQ(S_ISDIR(st.st_mode), c.folder);

		// Out of the way, the next request goes through.
		if (c.folder)
			std::remove((place + "/inside.txt").c_str());
		std::remove(place.c_str());
		DGTest::ClearAlerts();
		const boost::shared_ptr<zellink::ResultList> answer = RequestSpecification();
		ASSERT_TRUE(answer);
		EXPECT_EQ(answer->GetResultCount(), 1u);
		EXPECT_TRUE(DGTest::ShownAlerts().empty());
	}
}

// The folder is there but the command file cannot be written in it: the message says so, naming
// the file, rather than that anything is in the way.
TEST_F(ExchangeInTheWayTest, ACommandFileThatCannotBeWrittenIsNamed)
{
	RequestSpecification();
	DGTest::ClearAlerts();
	std::remove(sim::SessionPlayer::AnnotatorLogPath().c_str());
	IO::FailNextWrite();
	Script({"spec C:\\Specs\\Other.zsp"});
	EXPECT_FALSE(RequestSpecification());
	EXPECT_EQ(IO::PendingWriteFailure(), 0);
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{
								"The request to the Zel Annotator cannot be made: \"C:\\Users\\" +
								IO::MachineFolder::GetUserName() +
								"\\AppData\\Roaming\\Zel Rove\\ZOZAraraze.xml\" cannot be written. Please check that "
								"you may write to its folder, then try again."});
	EXPECT_EQ(Log(), "");
}

}  // namespace exchange_in_the_way_test
}  // namespace
