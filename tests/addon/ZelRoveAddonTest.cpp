// The Zel Rove add-on object: its answers, its exchange folder, its preferences package in the
// project store, and the internal-error alert.
#include <memory>
#include <string>
#include <sys/stat.h>

#include "addon/AddonFactory.h"
#include "addon/ZelRoveAddon.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/files/Directory.h"
#include "framework/core/events/ProjectEvent.h"
#include "framework/core/text/String.h"
#include "framework/model/drawings/Project.h"
#include "tests/addon/AddonFixture.h"

namespace {
namespace zel_rove_addon_test {

namespace {

using zellink::ZelRoveAddon;
using zellink::ZelRovePrefs;

class ZelRoveAddonTest : public addontest::RealAddonTest {
protected:
	ZelRoveAddonTest()
	{
		// A gtest ASSERT returns from its function and so cannot stand in a constructor; after a
		// failed EXPECT the test body still runs.
		EXPECT_EQ(zellink::CreateAddon(), 0);
		addon = dynamic_cast<ZelRoveAddon*>(morvanix::Addon::GetGlobal());
	}
	// Runs before the base fixture's destructor, so the add-on goes while the host and resources
	// it was made with are still there.
	~ZelRoveAddonTest() override { zellink::DestroyAddon(); }

	// Looks the package up anew on each call, so that after a load it gives what the project holds
	// now. The answer is null when there is no package or it is of another type.
	ZelRovePrefs* Prefs() const
	{
		return dynamic_cast<ZelRovePrefs*>(morvanix::theHost.GetProject()->GetPackage(ZelRovePrefs::PackageID));
	}
	void Notify(UInt32 code)
	{
		morvanix::ProjectEvent event(code);
		addon->Publish(event);
	}

	// Not owned here: the factory makes the object and DestroyAddon ends it. It is null if the
	// global add-on is of another type.
	ZelRoveAddon* addon = nullptr;
};

TEST_F(ZelRoveAddonTest, Answers)
{
	ASSERT_NE(addon, nullptr);
	EXPECT_STREQ(addon->GetVersionText().CStr(), "1.12");
	EXPECT_STREQ(addon->GetName().CStr(), "Zel Rove");
	EXPECT_STREQ(addon->GetProduct().name.CStr(), "Zel Rove");
	EXPECT_STREQ(addon->GetStoreFileName().CStr(), "com.duvuzuzivurez.ZelRove.xml");
	EXPECT_EQ(addon->QueryWord(7), 0u);
}

TEST_F(ZelRoveAddonTest, TheExchangeFolderIsMadeOnceAndFoundAfterwards)
{
	const std::string linux = machine_.DriveC("Users/" + IO::MachineFolder::GetUserName() + "/AppData/Roaming/Zel Rove");
	struct stat info;
	// The folder has to be absent first, or finding it after the call would not show that
	// GetDataFolder made it.
	ASSERT_NE(stat(linux.c_str(), &info), 0);
	// The caller owns the Directory it is given, here and in the second call.
	std::unique_ptr<morvanix::Directory> made(addon->GetDataFolder());
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(stat(linux.c_str(), &info), 0);
	const std::string path = made->GetPathText().CStr();
	// The tail is 10 characters: a backslash, the eight of the name and the closing backslash.
	EXPECT_EQ(path.substr(path.size() - 10), "\\Zel Rove\\");
	std::unique_ptr<morvanix::Directory> found(addon->GetDataFolder());
	ASSERT_NE(found, nullptr);
	EXPECT_STREQ(found->GetPathText().CStr(), made->GetPathText().CStr());
}

TEST_F(ZelRoveAddonTest, NoExchangeFolderNameNoFolder)
{
	// The folder's name comes from the resources. Without them the answer is null, not the parent
	// folder.
	resources_.Unload(host_.Store());
	std::unique_ptr<morvanix::Directory> folder(addon->GetDataFolder());
	EXPECT_EQ(folder, nullptr);
}

TEST_F(ZelRoveAddonTest, PreferencesGoIntoTheProjectAndComeBack)
{
	ASSERT_NE(Prefs(), nullptr);
	// The angle brackets test the escaping: they are stored as &lt; and &gt; and must come back as
	// typed.
	Prefs()->specificationPath = "C:\\Specs\\House <1>.zsp";
	Notify(8);
	const sim::HostModuleData& record = host_.Store().Services().moduleData[""];
	EXPECT_EQ(record.bytes,
			  "<zellinkPrefs><isSpecification>false</isSpecification>"
			  "<specificationPath>C:\\Specs\\House &lt;1&gt;.zsp</specificationPath>"
			  "<isUpdateSelectedWarned>true</isUpdateSelectedWarned><isUpdateAllWarned>true</isUpdateAllWarned>"
			  "<isReplaceSelectedWarned>true</isReplaceSelectedWarned><isReplaceAllWarned>true</isReplaceAllWarned>"
			  "<isAcceptSelectedWarned>true</isAcceptSelectedWarned><isAcceptAllWarned>true</isAcceptAllWarned>"
			  "</zellinkPrefs>");
	// Overwritten so that only a real load can bring the first path back.
	Prefs()->specificationPath = "other";
	Notify(4);
	EXPECT_STREQ(Prefs()->specificationPath.CStr(), "C:\\Specs\\House <1>.zsp");
}

// Saved and read back, a record keeps the specification's path and flag and the six warned flags;
// the annotator's path and validity are of the run only.
TEST_F(ZelRoveAddonTest, PreferencesKeepTheStoredFieldsAndDropTheRunTimeOnes)
{
	ZelRovePrefs* prefs = Prefs();
	ASSERT_NE(prefs, nullptr);
	EXPECT_EQ(zellink::FindPrefs(), prefs);
	prefs->specificationPath = "C:\\Specs\\A.zsp";
	prefs->isSpecification = true;
	prefs->annotatorPath = "C:\\Zel\\zel-annotator";
	prefs->annotatorValid = true;
	prefs->isUpdateAllWarned = false;
	prefs->isAcceptSelectedWarned = false;
	Notify(8);
	// Changed after the save: the record holds false, so the load must undo this true.
	prefs->isUpdateAllWarned = true;
	Notify(4);
	// Fetched again, because the load may have put another object in the project.
	prefs = Prefs();
	EXPECT_STREQ(prefs->specificationPath.CStr(), "C:\\Specs\\A.zsp");
	EXPECT_TRUE(prefs->isSpecification);
	// Set before the save but absent from the record: a load does not leave old values standing in
	// fields it does not find.
	EXPECT_TRUE(prefs->annotatorPath.IsEmpty());
	EXPECT_FALSE(prefs->annotatorValid);
	EXPECT_TRUE(prefs->isUpdateSelectedWarned);
	EXPECT_FALSE(prefs->isUpdateAllWarned);
	EXPECT_TRUE(prefs->isReplaceSelectedWarned);
	EXPECT_TRUE(prefs->isReplaceAllWarned);
	EXPECT_FALSE(prefs->isAcceptSelectedWarned);
	EXPECT_TRUE(prefs->isAcceptAllWarned);

	// Digits read as well as words; a stored flag that is neither fails the record.
	host_.Store().Services().moduleData[""].bytes =
		"<zellinkPrefs><isSpecification>1</isSpecification><isUpdateSelectedWarned>0</isUpdateSelectedWarned>"
		"</zellinkPrefs>";
	Notify(4);
	EXPECT_TRUE(Prefs()->isSpecification);
	EXPECT_FALSE(Prefs()->isUpdateSelectedWarned);
	// This record has no path element, so the path of the earlier load is gone too.
	EXPECT_TRUE(Prefs()->specificationPath.IsEmpty());
}

TEST_F(ZelRoveAddonTest, PreferencesCopiesMembersAndDefaults)
{
	ZelRovePrefs prefs;
	EXPECT_EQ(prefs.GetPackageID(), FourCharCode("DAVA"));
	EXPECT_STREQ(prefs.GetTag(), "zellinkPrefs");
	// Eight stored fields; the two annotator fields are not counted.
	EXPECT_EQ(prefs.GetCount(), 8u);
	EXPECT_FALSE(prefs.isSpecification);
	EXPECT_TRUE(prefs.isAcceptAllWarned);
	prefs.annotatorPath = "x";
	prefs.annotatorValid = true;
	prefs.isReplaceAllWarned = false;
	// Unlike the record, a clone takes the annotator fields along.
	std::unique_ptr<morvanix::Package> copy(prefs.Clone());
	const auto* same = dynamic_cast<const ZelRovePrefs*>(copy.get());
	ASSERT_NE(same, nullptr);
	EXPECT_STREQ(same->annotatorPath.CStr(), "x");
	EXPECT_TRUE(same->annotatorValid);
	EXPECT_FALSE(same->isReplaceAllWarned);

	const char* names[] = {"isSpecification", "specificationPath", "isUpdateSelectedWarned", "isUpdateAllWarned",
						   "isReplaceSelectedWarned", "isReplaceAllWarned", "isAcceptSelectedWarned",
						   "isAcceptAllWarned"};
	// Index and name must lead to the same child, in the order the record is written. None of the
	// eight is an attribute, so asking for attributes gives null.
	for (UInt32 i = 0; i < 8; ++i) {
		std::unique_ptr<morvanix::Shipping> byIndex(prefs.GetChild(i, false));
		std::unique_ptr<morvanix::Shipping> byName(prefs.CreateChild(morvanix::String(names[i]), morvanix::String()));
		ASSERT_NE(byIndex, nullptr);
		ASSERT_NE(byName, nullptr);
		EXPECT_STREQ(dynamic_cast<morvanix::XMLShipping*>(byIndex.get())->GetTag(), names[i]);
		EXPECT_STREQ(dynamic_cast<morvanix::XMLShipping*>(byName.get())->GetTag(), names[i]);
		std::unique_ptr<morvanix::Shipping> attribute(prefs.GetChild(i, true));
		EXPECT_EQ(attribute, nullptr);
	}
	// Valid indexes are 0 to 7; 8 is the first past the end.
	EXPECT_EQ(std::unique_ptr<morvanix::Shipping>(prefs.GetChild(8, false)), nullptr);
	EXPECT_EQ(std::unique_ptr<morvanix::Shipping>(prefs.CreateChild(morvanix::String("annotatorPath"), morvanix::String())),
			  nullptr);
	// Besides its children's names the package accepts its own tag.
	std::unique_ptr<morvanix::Shipping> whole(prefs.CreateChild(morvanix::String("zellinkPrefs"), morvanix::String()));
	ASSERT_NE(whole, nullptr);
	EXPECT_STREQ(dynamic_cast<morvanix::XMLShipping*>(whole.get())->GetTag(), "zellinkPrefs");

	// Clearing restores the starting values, so a warned flag returns to true, not to false.
	prefs.Clear();
	EXPECT_TRUE(prefs.annotatorPath.IsEmpty());
	EXPECT_FALSE(prefs.annotatorValid);
	EXPECT_TRUE(prefs.isReplaceAllWarned);
}

TEST_F(ZelRoveAddonTest, ReportErrorShowsTheInternalErrorAndSurvivesAFailingAlert)
{
	addon->ReportError();
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText, addontest::InternalErrorText());
	// The second report must return normally, and the count stays 1 because the failed alert is
	// not listed.
	DGTest::FailNextAlert();
	addon->ReportError();
	EXPECT_EQ(DGTest::ShownAlerts().size(), 1u);
}

}  // namespace

}  // namespace zel_rove_addon_test
}  // namespace
