// An owner deleted through its drawing, as a caller deletes it: every-type.zrp's curtain wall
// takes its segment, frame, panel, junction and accessory along, the saved project opens again,
// and the wrapper kept from before can no longer add IFC data to the element that went.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/settings/StringSetting.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/elements/ifc/IFCProperty.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/EveryTypeProject.h"

namespace {
namespace deleted_owner_test {

class DeletedOwnerTest : public elementtest::EveryTypeProject {
protected:
	const sim::HostElement* Held(const char* name) { return Elements().Find(PlanDatabase, sim::NameGuid(name)); }
};

TEST_F(DeletedOwnerTest, ACurtainWallDeletedThroughItsDrawingTakesItsPartsAndItsIFCData)
{
	morvanix::Drawing* plan = Plan();
	ASSERT_NE(plan, nullptr);
	const morvanix::ElementRove link(Held("curtainwall1")->record.head, plan);
	std::unique_ptr<morvanix::Element> wall(plan->FindElement(link));
	ASSERT_NE(wall, nullptr);
	auto* ifc = dynamic_cast<morvanix::IFCMemo*>(wall.get());
	ASSERT_NE(ifc, nullptr);
	const morvanix::StringSetting value{morvanix::String("x")};
	ASSERT_TRUE(ifc->AddProperty(new morvanix::IFCSingleValue(morvanix::String("Before"), morvanix::String("Set"),
																morvanix::String("IfcLabel"), morvanix::String(), &value)));
	ASSERT_NE(host_.Store().IFC().Find(sim::NameGuid("curtainwall1")), nullptr);

	EXPECT_TRUE(plan->DeleteElement(link));
	for (const char* name : {"curtainwall1", "segment1", "frame1", "panel1", "junction1", "accessory1"})
		EXPECT_EQ(Held(name), nullptr) << name;
	EXPECT_NE(Held("wall1"), nullptr);
	EXPECT_EQ(host_.Store().IFC().Find(sim::NameGuid("curtainwall1")), nullptr);

	// The wrapper kept from before: the host refuses, and the property stays the caller's.
	std::unique_ptr<morvanix::IFCSingleValue> late(new morvanix::IFCSingleValue(
		morvanix::String("After"), morvanix::String("Set"), morvanix::String("IfcLabel"), morvanix::String(), &value));
	EXPECT_FALSE(ifc->AddProperty(late.get()));
	EXPECT_EQ(ifc->FindProperty(morvanix::String("After"), morvanix::String("Set")), nullptr);
	EXPECT_EQ(host_.Store().IFC().Find(sim::NameGuid("curtainwall1")), nullptr);

	const std::string saved = sim::WriteProjectFile(host_.Store());
	sim::HostStore opened;
	std::string error;
	EXPECT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error;
	EXPECT_EQ(saved.find("frame"), std::string::npos) << saved;
}

}  // namespace deleted_owner_test
}  // namespace
