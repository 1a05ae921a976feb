// The project file and the project's place as a city.
#include <memory>

#include "framework/core/files/DataFile.h"
#include "framework/model/attributes/City.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/HostApi.h"
#include "platform/api/ProjectRecords.h"
#include "tests/model/AttributeFixture.h"

namespace {
namespace project_place_test {

using namespace morvanix;

namespace {

class ProjectPlaceTest : public zeltest::AttributeFixture {
protected:
	Project& TheProject() { return *theHost.GetProject(); }
	sim::HostPlace& Place() { return host_.Store().Services().place; }
};

TEST_F(ProjectPlaceTest, ProjectFileIsTheSavedProjectsFileAndNoneOtherwise)
{
	host_.Store().Preferences().projectPath = "C:\\Projects\\house.pln";
	// The shared path is set too, so a lookup that took it would give house.plc and fail the
	// comparison below.
	host_.Store().Preferences().sharedPath = "C:\\Shared\\house.plc";
	std::unique_ptr<DataFile> file(TheProject().GetProjectFile());
	ASSERT_NE(nullptr, file);
	EXPECT_EQ("C:\\Projects\\house.pln", file->GetLocation().GetPathText());
	file.reset();

	host_.Store().Preferences().projectPath.clear();
	EXPECT_EQ(nullptr, TheProject().GetProjectFile()) << "untitled";
	// The path is put back first, so a closed project is the one reason left for null. The same is
	// done with projectOpen before the PROJ call is made to fail.
	host_.Store().Preferences().projectPath = "C:\\Projects\\house.pln";
	host_.Store().Preferences().projectOpen = false;
	EXPECT_EQ(nullptr, TheProject().GetProjectFile()) << "no project";
	host_.Store().Preferences().projectOpen = true;
	host_.FailEnvironment(FourCharCode("PROJ"), HostErrMissing);
	EXPECT_EQ(nullptr, TheProject().GetProjectFile());
	// The fixture checks that no location the host made is left.
}

TEST_F(ProjectPlaceTest, LocationCityIsTheListedCityNearTheplaceElseAnUnstoredOne)
{
	sim::HostAttribute& paris = Attributes().Add(AttributeType::City, "Paris");
	// 48 * 60 + 51 is 2931 minutes and 2 * 60 + 21 is 141. The place set below, 48.5 and 2.5, lies
	// less than one degree from this city on both axes, so the city is found.
	paris.record.city.valueA = 48 * 60 + 51;  // latitude, minutes
	paris.record.city.valueB = 2 * 60 + 21;   // longitude, minutes
	paris.record.city.valueC = 1;
	host_.Store().Services().projectNotes[ProjectNotesField1024Offset] = "Home town";

	Place().longitude = 2.5;
	Place().latitude = 48.5;
	Place().timeZone = 2;
	std::unique_ptr<City> found(TheProject().GetLocationCity());
	ASSERT_NE(nullptr, found);
	EXPECT_EQ(paris.record.header.index, found->GetRove().GetIndex());
	EXPECT_STREQ("Paris", found->GetName().CStr());
	// The result mixes two sources: angle A is the 48 whole degrees of the record, not the place's
	// 48.5, while angle B and value C are the place's 2.5 and 2, not the record's.
	EXPECT_DOUBLE_EQ(48.0, found->GetAngleA()) << "kept from the city";
	EXPECT_DOUBLE_EQ(2.5, found->GetAngleB());
	EXPECT_EQ(2, found->GetValueC());

	// Several degrees from Paris on both axes, so no listed city fits and the name comes from the
	// project note.
	Place().longitude = 10.0;
	Place().latitude = 53.5;
	Place().timeZone = -3;
	std::unique_ptr<City> own(TheProject().GetLocationCity());
	ASSERT_NE(nullptr, own);
	EXPECT_FALSE(own->IsValid()) << "not in the attribute database";
	EXPECT_STREQ("Home town", own->GetName().CStr());
	EXPECT_DOUBLE_EQ(53.5, own->GetAngleA());
	EXPECT_DOUBLE_EQ(10.0, own->GetAngleB());
	EXPECT_EQ(-3, own->GetValueC());
	EXPECT_EQ(1u, Attributes().Count(AttributeType::City));

	// Place and note are still set, so only the failed query can explain the null.
	host_.FailEnvironment(FourCharCode("GPLA"), HostErrMissing);
	EXPECT_EQ(nullptr, TheProject().GetLocationCity());
}

}  // namespace

}  // namespace project_place_test
}  // namespace
