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
#include "framework/model/Project.h"
#include "tests/addon/AddonFixture.h"

namespace {

using zellink::ZelRoveAddon;
using zellink::ZelRovePrefs;

class ZelRoveAddonTest : public addontest::RealAddonTest {
protected:
	ZelRoveAddonTest()
	{
		EXPECT_EQ(zellink::CreateAddon(), 0);
		addon = dynamic_cast<ZelRoveAddon*>(morvanix::Addon::GetGlobal());
	}
	~ZelRoveAddonTest() override { zellink::DestroyAddon(); }

	ZelRovePrefs* Prefs() const
	{
		return dynamic_cast<ZelRovePrefs*>(morvanix::theHost.GetProject()->GetPackage(ZelRovePrefs::PackageID));
	}
	void Notify(UInt32 code)
	{
		morvanix::ProjectEvent event(code);
		addon->Publish(event);
	}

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
	ASSERT_NE(stat(linux.c_str(), &info), 0);
	std::unique_ptr<morvanix::Directory> made(addon->GetDataFolder());
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(stat(linux.c_str(), &info), 0);
	const std::string path = made->GetPathText().CStr();
	EXPECT_EQ(path.substr(path.size() - 10), "\\Zel Rove\\");
	std::unique_ptr<morvanix::Directory> found(addon->GetDataFolder());
	ASSERT_NE(found, nullptr);
	EXPECT_STREQ(found->GetPathText().CStr(), made->GetPathText().CStr());
}

TEST_F(ZelRoveAddonTest, NoExchangeFolderNameNoFolder)
{
	resources_.Unload(host_.Store());
	std::unique_ptr<morvanix::Directory> folder(addon->GetDataFolder());
	EXPECT_EQ(folder, nullptr);
}

TEST_F(ZelRoveAddonTest, PreferencesGoIntoTheProjectAndComeBack)
{
	ASSERT_NE(Prefs(), nullptr);
	Prefs()->specificationPath = "C:\\Specs\\House <1>.zsp";
	Notify(8);
	const sim::HostModuleData& record = host_.Store().Services().moduleData[""];
	EXPECT_EQ(record.bytes,
			  "<zellinkPrefs><specificationPath>C:\\Specs\\House &lt;1&gt;.zsp</specificationPath></zellinkPrefs>");
	Prefs()->specificationPath = "other";
	Notify(4);
	EXPECT_STREQ(Prefs()->specificationPath.CStr(), "C:\\Specs\\House <1>.zsp");
}

TEST_F(ZelRoveAddonTest, ReportErrorShowsTheInternalErrorAndSurvivesAFailingAlert)
{
	addon->ReportError();
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText, addontest::InternalErrorText());
	DGTest::FailNextAlert();
	addon->ReportError();
	EXPECT_EQ(DGTest::ShownAlerts().size(), 1u);
}

}  // namespace
