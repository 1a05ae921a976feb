/*
 * Checks the host's folder query, sent through HostApi::Environment to a simulated host that is
 * installed before each test and uninstalled after it. A request passes a kind in and gets a
 * location back. The tests compare that location with the expected Windows path, look for the
 * folder on the Linux side, and then provoke failures to see that the caller's location keeps its
 * old value.
 */
#include "MachineFixture.h"

#include "platform/api/HostApi.h"
#include "platform/api/SpecialFolderRecord.h"
#include "platform/io/Location.h"
#include "sim/host/session/SimHost.h"

namespace {
namespace host_folders_test {

namespace {

class HostFoldersTest : public MachineFixture {
protected:
	void SetUp() override { host.Install(); }
	void TearDown() override { host.Uninstall(); }

	sim::SimHost host;
};

TEST_F(HostFoldersTest, KindsFiveAndSixAreMadeInTheMachine)
{
	IO::MachineFolder::SetUserName("ann");
	const struct {
		Int32 kind;
		const char* path;
		const char* linuxPath;
	} cases[] = {
		{HostFolderUserData, "C:\\Users\\ann\\AppData\\Roaming\\ArchiCAD 16", "Users/ann/AppData/Roaming/ArchiCAD 16"},
		{HostFolderTemporary, "C:\\Users\\ann\\AppData\\Local\\Temp\\ArchiCAD 16",
		 "Users/ann/AppData/Local/Temp/ArchiCAD 16"},
	};
	for (const auto& c : cases) {
		IO::Location location;
		Int32 kind = c.kind;
		ASSERT_EQ(NoError, HostApi::Environment(FourCharCode("GSPF"), &kind, &location));
		EXPECT_EQ(c.path, location.GetPathText());
		// The machine starts empty, so the folder can only be there because the query made it.
		EXPECT_TRUE(LinuxIsFolder(C(c.linuxPath)));
	}
	EXPECT_EQ(2u, host.CountCalls("Environment GSPF"));
}

TEST_F(HostFoldersTest, OtherKindsAndMissingArgumentsFail)
{
	IO::Location location("C:\\unchanged");
	Int32 kind = 4;
	EXPECT_EQ(HostErrBadParameters, HostApi::Environment(FourCharCode("GSPF"), &kind, &location));
	EXPECT_EQ("C:\\unchanged", location.GetPathText());
	kind = HostFolderUserData;
	EXPECT_EQ(HostErrBadParameters, HostApi::Environment(FourCharCode("GSPF"), nullptr, &location));
	EXPECT_EQ(HostErrBadParameters, HostApi::Environment(FourCharCode("GSPF"), &kind, nullptr));
	// A file where the folder should be.
	ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(C("Users/user/AppData/Roaming")));
	// No user name is set in this test, so the profile folder is the default one, "user".
	WriteLinuxFile(C("Users/user/AppData/Roaming/ArchiCAD 16"), "x");
	EXPECT_EQ(HostErrMissing, HostApi::Environment(FourCharCode("GSPF"), &kind, &location));
	// The temporary kind would otherwise succeed here, since the blocking file lies under Roaming,
	// so this error comes from the armed failure.
	host.FailEnvironment(FourCharCode("GSPF"), HostErrMissing);
	kind = HostFolderTemporary;
	EXPECT_EQ(HostErrMissing, HostApi::Environment(FourCharCode("GSPF"), &kind, &location));
	EXPECT_EQ("C:\\unchanged", location.GetPathText());
}

} // namespace

}  // namespace host_folders_test
}  // namespace
