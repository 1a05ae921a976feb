// The user's element edits and file copies in a session: how the script reads move, rotate,
// delete and copy, the one batch of element notifications each edit sends (the edit readable as
// the current operation, a deleted element's links answering until the batch ends).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SessionPlayer.h"
#include "sim/host/session/SessionScript.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace session_edit_test {

namespace {

// What the element observer saw: the kind, and for an edit the current operation's kind and
// offset, for a deletion the number of links the host still answers.
struct Seen {
	Int32 kind;
	UInt32 operation;
	double x;
	Int32 links;
};
std::vector<Seen> seen;

GSErrCode Observer(const ElementNotifyRecord* notification)
{
	Seen entry{notification->kind, 0, 0.0, -1};
	if (notification->kind == 4) {
		HostEditOperation operation;
		std::memset(&operation, 0, sizeof operation);
		if (HostApi::GetCurrentOperation(&operation) == NoError) {
			entry.operation = operation.kind;
			entry.x = operation.coord.x;
		}
	}
	if (notification->kind == 5) {
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), notification->head.guid, sizeof guid);
		GSHandle guids = nullptr;
		Int32 count = 0;
		if (HostApi::GetLinkedElements(guid, &guids, &count) == NoError)
			entry.links = count;
		BMKillHandle(&guids);
	}
	seen.push_back(entry);
	return NoError;
}

class SessionEditTest : public sim::SimHostTest {
protected:
	SessionEditTest()
	{
		seen.clear();
		std::string error;
		EXPECT_TRUE(sim::ReadProjectFile("plan current window\n"
										 "  wall @w1 observed\n"
										 "    link @l1\n"
										 "  wall @w2\n"
										 "  label @l1 begin=1,2 middle=1.6,2 end=2.2,2\n"
										 "  text @t1 x=1 y=1 width=10 height=5 content=\"T\"\n",
										 host_.Store(), error))
			<< error;
		HostApi::InstallElementObserver(&Observer);
	}
	// Plays the one statement of the text; its failure, empty when none.
	std::string Play(const std::string& text, const std::string& source = "s.zss")
	{
		sim::SessionScript script;
		EXPECT_TRUE(script.Parse(text, source)) << script.Error();
		lines.clear();
		std::string failed;
		EXPECT_TRUE(player.Play(script.Steps().at(0), lines, failed));
		return failed;
	}
	const LabelElementRecord& Label()
	{
		return reinterpret_cast<const LabelElementRecord&>(
			host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("l1"))->record);
	}

	IO::TemporaryMachineFolder machine_;
	sim::SessionPlayer player{host_};
	std::vector<sim::PlayedLine> lines;
};

TEST(SessionScriptEditTest, EditsAndCopiesTakeTheirArguments)
{
	sim::SessionScript script;
	ASSERT_TRUE(script.Parse("move @a 1,-2.5\nrotate @a 0,0 90\ndelete @a\ncopy House.zsp C:\\Specs\\House.zsp\n"
							 "mirror @a 0,1 2,3\n",
							 "dir/s.zss"))
		<< script.Error();
	EXPECT_EQ(script.Steps()[0].coordinates, (std::vector<double>{1.0, -2.5}));
	EXPECT_EQ(script.Steps()[1].coordinates, (std::vector<double>{0.0, 0.0, 90.0}));
	EXPECT_EQ(script.Steps()[3].folder, "dir");
	EXPECT_EQ(script.Steps()[4].coordinates, (std::vector<double>{0.0, 1.0, 2.0, 3.0}));
	struct Case {
		const char* text;
		const char* error;
	} const cases[] = {
		{"move @a 1\n", "s.zss:1: \"1\" is not X,Y"},
		{"move @a x,2\n", "s.zss:1: \"x\" is not a number"},
		{"move @a\n", "s.zss:1: \"move\" takes 2 arguments, not 1"},
		{"rotate @a 0,0\n", "s.zss:1: \"rotate\" takes 3 arguments, not 2"},
		{"rotate @a 0,0 inf\n", "s.zss:1: \"inf\" is not a number"},
		{"mirror @a 0,0\n", "s.zss:1: \"mirror\" takes 3 arguments, not 2"},
		{"mirror @a 1,1 1,1\n", "s.zss:1: \"mirror\" takes a line of two different points"},
		{"delete\n", "s.zss:1: \"delete\" takes 1 argument, not 0"},
		{"copy ../x C:\\x\n", "s.zss:1: \"copy\" takes a file beside the script, not a path"},
		{"show C:\\x\n", "s.zss:1: \"show\" takes 2 arguments, not 1"},
		{"show C:\\x 0\n", "s.zss:1: \"show\" takes a number from 1 to 10000"},
	};
	for (const Case& c : cases) {
		EXPECT_FALSE(script.Parse(c.text, "s.zss")) << c.text;
		EXPECT_EQ(script.Error(), c.error) << c.text;
	}
}

TEST_F(SessionEditTest, AnEditSendsOneBatchWithTheOperationForAnObservedElementOnly)
{
	EXPECT_EQ(Play("move @l1 1,2"), "");
	EXPECT_EQ(Label().begin.x, 2.0);
	EXPECT_EQ(Label().middle.y, 4.0);
	EXPECT_EQ(Label().end.x, 3.2);
	ASSERT_EQ(seen.size(), 2u);  // the label is not observed: begin and end only
	EXPECT_EQ(seen[0].kind, -1);
	EXPECT_EQ(seen[1].kind, -2);

	seen.clear();
	EXPECT_EQ(Play("move @w1 3,0"), "");
	ASSERT_EQ(seen.size(), 3u);
	EXPECT_EQ(seen[1].kind, 4);
	EXPECT_EQ(seen[1].operation, FourCharCode("DRAG"));
	EXPECT_EQ(seen[1].x, 3.0);
	EXPECT_EQ(lines.at(0).text, "move @w1, observed");
	// Outside a batch there is no current operation.
	HostEditOperation operation;
	EXPECT_EQ(HostApi::GetCurrentOperation(&operation), HostErrMissing);

	EXPECT_EQ(Play("rotate @l1 0,0 90"), "");
	EXPECT_NEAR(Label().begin.x, -4.0, 1e-12);
	EXPECT_NEAR(Label().begin.y, 2.0, 1e-12);

	// A text's location, kept as two coordinates, moves and turns too.
	EXPECT_EQ(Play("move @t1 2,3"), "");
	const auto& text = reinterpret_cast<const TextElementRecord&>(
		host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("t1"))->record);
	EXPECT_EQ(text.x, 3.0);
	EXPECT_EQ(text.y, 4.0);
	EXPECT_EQ(text.width, 10.0);
	EXPECT_EQ(Play("rotate @t1 0,0 90"), "");
	EXPECT_NEAR(text.x, -4.0, 1e-12);
	EXPECT_NEAR(text.y, 3.0, 1e-12);

	EXPECT_EQ(Play("move @nothing 1,1"), "move: the current database has no element @nothing");
}

TEST_F(SessionEditTest, ADeletedElementsLinksAnswerUntilItsBatchEnds)
{
	EXPECT_EQ(Play("delete @w1"), "");
	ASSERT_EQ(seen.size(), 3u);
	EXPECT_EQ(seen[1].kind, 5);
	EXPECT_EQ(seen[1].links, 1);
	GSHandle guids = nullptr;
	Int32 count = 0;
	EXPECT_EQ(HostApi::GetLinkedElements(sim::NameGuid("w1"), &guids, &count), HostErrMissing);
	EXPECT_TRUE(host_.Store().Elements().deletedLinks.empty());

	// An unobserved element goes without a deletion notification.
	seen.clear();
	EXPECT_EQ(Play("delete @w2"), "");
	EXPECT_EQ(seen.size(), 2u);
}

// A deleted owner takes its parts: each observed one is told in the same batch, its links
// answering until the batch ends; a moved curtain wall takes its segment along.
TEST_F(SessionEditTest, AnOwnerDeletedOrMovedTakesItsPartsAlong)
{
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile("plan current window\n"
									 "  wall @w1 observed\n"
									 "  window @n1 owner=@w1 observed\n"
									 "    link @l1\n"
									 "  door @d1 owner=@w1\n"
									 "  label @l1\n"
									 "  curtainwall @cw1 begin=0,8,0 end=6,8,0\n"
									 "    segment @s1 begin=0,8,0 end=6,8,0\n",
									 host_.Store(), error))
		<< error;
	const sim::HostElement* segment = host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("s1"));
	const sim::HostElement* wall = host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("cw1"));
	ASSERT_NE(segment, nullptr);
	ASSERT_NE(wall, nullptr);
	// A project file gives no modification stamp; each act gives the owner and its parts new ones,
	// each its own.
	EXPECT_EQ(segment->record.head.stamp, 0);
	EXPECT_EQ(Play("move @cw1 1,2"), "");
	EXPECT_EQ(reinterpret_cast<const CurtainWallSegmentRecord&>(segment->record).begin.y, 10.0);
	std::vector<Int64> stamps{0, segment->record.head.stamp, wall->record.head.stamp};
	EXPECT_EQ(Play("mirror @cw1 0,0 0,1"), "");
	EXPECT_DOUBLE_EQ(reinterpret_cast<const CurtainWallSegmentRecord&>(segment->record).begin.x, -1.0);
	EXPECT_DOUBLE_EQ(reinterpret_cast<const CurtainWallSegmentRecord&>(segment->record).end.x, -7.0);
	stamps.push_back(segment->record.head.stamp);
	stamps.push_back(wall->record.head.stamp);
	EXPECT_EQ(std::set<Int64>(stamps.begin(), stamps.end()).size(), 5u) << "a stamp given twice or kept";

	seen.clear();
	EXPECT_EQ(Play("delete @w1"), "");
	ASSERT_EQ(seen.size(), 4u);
	EXPECT_EQ(seen[1].kind, 5);
	EXPECT_EQ(seen[2].kind, 5);
	EXPECT_EQ(seen[2].links, 1) << "the window's link answers in the batch";
	for (const char* name : {"w1", "n1", "d1"})
		EXPECT_EQ(host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid(name)), nullptr) << name;
	EXPECT_TRUE(host_.Store().Elements().deletedLinks.empty());
	EXPECT_EQ(lines.at(0).text, "delete @w1, observed");

	EXPECT_EQ(Play("delete @cw1"), "");
	EXPECT_EQ(host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("s1")), nullptr);
}

TEST_F(SessionEditTest, CopyPutsAFileBesideTheScriptOnAMachinePath)
{
	const std::string folder = machine_.LinuxPath() + "/scripts";
	IO::MachineFolder::MakeLinuxFolders(folder);
	std::ofstream(folder + "/House.zsp", std::ios::binary) << "[clause]\nnumber=1\n";
	EXPECT_EQ(Play("copy House.zsp C:\\Specs\\House.zsp", folder + "/s.zss"), "");
	std::ifstream copied(machine_.DriveC("Specs/House.zsp"), std::ios::binary);
	std::ostringstream text;
	text << copied.rdbuf();
	EXPECT_EQ(text.str(), "[clause]\nnumber=1\n");
	EXPECT_EQ(Play("copy Missing.zsp C:\\Specs\\M.zsp", folder + "/s.zss"), "copy: Missing.zsp is not beside the script");
	EXPECT_EQ(Play("copy House.zsp relative", folder + "/s.zss"), "copy: \"relative\" is no machine path");
}

// A copy over an existing file replaces it whole (a revised file swapped in); show reports a
// machine file's first lines and how many it left out.
TEST_F(SessionEditTest, CopyReplacesAFileAndShowReportsItsHead)
{
	const std::string folder = machine_.LinuxPath() + "/scripts";
	IO::MachineFolder::MakeLinuxFolders(folder);
	std::ofstream(folder + "/Long.zsp", std::ios::binary) << "first\r\nsecond\n\tthird\nfourth\n";
	std::ofstream(folder + "/Short.zsp", std::ios::binary) << "only";
	EXPECT_EQ(Play("copy Long.zsp C:\\Specs\\Office.spec", folder + "/s.zss"), "");
	EXPECT_EQ(Play("copy Short.zsp C:\\Specs\\Office.spec", folder + "/s.zss"), "");
	EXPECT_EQ(Play("show C:\\Specs\\Office.spec 3"), "");
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_EQ(lines[0].text, "\"C:\\\\Specs\\\\Office.spec\": 1 line(s)");
	EXPECT_EQ(lines[1].depth, 2);
	EXPECT_EQ(lines[1].text, "only");

	EXPECT_EQ(Play("copy Long.zsp C:\\Specs\\Office.spec", folder + "/s.zss"), "");
	EXPECT_EQ(Play("show C:\\Specs\\Office.spec 3"), "");
	std::vector<std::string> texts;
	for (const sim::PlayedLine& line : lines)
		texts.push_back(line.text);
	EXPECT_EQ(texts, (std::vector<std::string>{"\"C:\\\\Specs\\\\Office.spec\": 4 line(s)", "first", "second",
												"\tthird", "... 1 more line(s)"}));

	EXPECT_EQ(Play("show C:\\Specs\\Missing.spec 3"), "show: \"C:\\\\Specs\\\\Missing.spec\" cannot be read");
	EXPECT_EQ(Play("show relative 3"), "show: \"relative\" is no machine path");
}

}  // namespace

}  // namespace session_edit_test
}  // namespace
