#include "tests/core/host/HostFixture.h"

#include <string>

#include "framework/core/host/HostQueries.h"
#include "platform/api/HostApi.h"
#include "platform/api/ProjectRecords.h"

namespace {
namespace host_queries_test {

using namespace morvanix;

namespace {

class HostQueriesTest : public HostFixture {
protected:
	sim::HostPreferences& Preferences() { return host_.Store().Preferences(); }

	// Makes the open project a shared one whose current user has this id. The user's name is not
	// set here: it comes from the teamworkUsers list, which each test fills itself.
	void MakeShared(Int16 userId)
	{
		Preferences().sharedProject = true;
		Preferences().teamworkUserId = userId;
		Preferences().projectInfoWord = 77;
		// The host hands over a location for each; every query must delete them.
		Preferences().projectPath = "C:\\Projects\\House.pln";
		Preferences().sharedPath = "C:\\Server\\House.plp";
	}
};

TEST_F(HostQueriesTest, PlaceAngleFallsBackToHalfPi)
{
	Services().place.northAngle = 0.25;
	EXPECT_EQ(0.25, GetPlaceAngle());
	// From here the host refuses the selector, and the answer is half pi, not the 0.25 that is
	// still stored.
	host_.FailEnvironment(FourCharCode("GPLA"), HostErrMissing);
	EXPECT_EQ(1.5707963267948966, GetPlaceAngle());
}

TEST_F(HostQueriesTest, NotesFieldsStopAt256Characters)
{
	std::string wide;  // 300 two-byte characters
	for (int i = 0; i < 300; ++i)
		wide += "\xC3\xA4";
	Services().projectNotes[ProjectNotesNameOffset] = wide;
	Services().projectNotes[ProjectNotesField1024Offset] = std::string(300, 'n');
	Services().projectNotes[ProjectNotesField1536Offset] = "Street 1";

	// The limit counts characters, not bytes: 256 two-byte characters make 512 bytes. A limit of
	// 256 bytes would return just 128 of them.
	EXPECT_EQ(wide.substr(0, 512), GetProjectNotesName().CStr());
	EXPECT_EQ(std::string(256, 'n'), GetProjectNotesField1024().CStr());
	EXPECT_STREQ("Street 1", GetProjectNotesField1536().CStr());
	EXPECT_STREQ("", GetProjectNotesField1792().CStr());

	host_.FailEnvironment(FourCharCode("GPRN"), HostErrMissing);
	EXPECT_STREQ("", GetProjectNotesName().CStr());
}

TEST_F(HostQueriesTest, OutsideASharedProjectNoUserAndNoSharingCall)
{
	Preferences().projectPath = "C:\\Projects\\House.pln";
	EXPECT_TRUE(GetProjectInfoFlag());
	EXPECT_FALSE(IsSharedProject());
	EXPECT_EQ(0, GetTeamworkUserId());
	EXPECT_EQ(0u, GetProjectInfoWord());
	EXPECT_STREQ("", GetTeamworkUserName().CStr());
	// Outside a shared project the user name is answered without asking the host for its sharing
	// record.
	EXPECT_EQ(0u, host_.CountCalls("Environment SHAR"));

	// With no project open the info flag turns false as well; above it was true for an open
	// project that is not shared.
	Preferences().projectOpen = false;
	EXPECT_FALSE(GetProjectInfoFlag());
	EXPECT_EQ(0, GetTeamworkUserId());
}

TEST_F(HostQueriesTest, SharedProjectAnswersItsUser)
{
	MakeShared(3);
	Services().teamworkUsers = {{2, u"Someone"}, {3, u"Zo\u00EB \u0141ukasz \u6771"}};
	EXPECT_TRUE(IsSharedProject());
	EXPECT_EQ(3, GetTeamworkUserId());
	EXPECT_EQ(77u, GetProjectInfoWord());
	EXPECT_STREQ("Zo\xC3\xAB \xC5\x81ukasz \xE6\x9D\xB1", GetTeamworkUserName().CStr());

	// The user id now has no entry in the list, which holds 2 and 3, and the name is empty rather
	// than that of a neighbour.
	Preferences().teamworkUserId = 9;
	EXPECT_STREQ("", GetTeamworkUserName().CStr()) << "no entry of that id";
	host_.FailEnvironment(FourCharCode("SHAR"), HostErrMissing);
	EXPECT_STREQ("", GetTeamworkUserName().CStr());
}

TEST_F(HostQueriesTest, UserNameStaysInsideTheHandleAndTheField)
{
	MakeShared(4);
	// The count says more entries than the handle holds; the wanted user is not among them.
	Services().teamworkUsers = {{1, u"One"}};
	// The host reports 1000 entries while the handle holds one. The search for user 4 has to stop
	// at the size of the handle, or it would read past its end.
	Services().overrideUserCount = true;
	Services().reportedUserCount = 1000;
	EXPECT_STREQ("", GetTeamworkUserName().CStr());

	// A name that fills its field has no terminator: it ends with the field.
	Services().overrideUserCount = false;
	Services().teamworkUsers = {{4, std::u16string(400, u'w')}};
	// Of the 400 characters 264 come back, the length of the name field.
	EXPECT_EQ(std::string(264, 'w'), GetTeamworkUserName().CStr());
}

// The host's table entry before a test replaced it, for the selectors the test leaves alone.
GSErrCode (*hostEnvironment)(UInt32, void*, void*) = nullptr;

// 'SHAR' answering a handle that the memory manager never handed out.
GSErrCode SharingWithAForeignHandle(UInt32 selector, void* record, void* second)
{
	// Other selectors go on to the saved entry, so the query still sees a shared project with user
	// 4 and gets as far as the user list.
	if (selector != FourCharCode("SHAR"))
		return hostEnvironment(selector, record, second);
	// Both are static because the handle given out below is the address of masterPointer and is
	// read after this function has returned.
	static TeamworkUserRecord entry{};
	static char* masterPointer = reinterpret_cast<char*>(&entry);
	// The entry matches the wanted user 4. If the handle were read after all, the name would be
	// "x" and the test would fail.
	entry.userId = 4;
	entry.name[0] = u'x';
	auto* info = static_cast<SharingInfoRecord*>(record);
	info->userCount = 1;
	info->users = &masterPointer;
	return NoError;
}

TEST_F(HostQueriesTest, UserNameFromAHandleTheManagerDoesNotKnowIsEmpty)
{
	MakeShared(4);
	// The entry must be saved before it is replaced. The other way round, the replacement would
	// forward to itself without end.
	hostEnvironment = host_.Table().Environment;
	host_.Table().Environment = &SharingWithAForeignHandle;
	String name;
	EXPECT_NO_THROW(name = GetTeamworkUserName());
	EXPECT_STREQ("", name.CStr()) << "an unknown handle has no entries";
	// EXPECT_NO_THROW records a throw and carries on, so the table is restored in that case too.
	host_.RestoreTable();
}

}  // namespace

}  // namespace host_queries_test
}  // namespace
