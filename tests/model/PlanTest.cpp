// The floor plan's storeys over the stand-in host: loading once per callback, lookups by index and
// name, the current storey and the plan's name, level classification, storeys as attributes.
#include <memory>

#include "framework/core/host/Host.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace plan_test {

using namespace morvanix;

namespace {

// The host object is global and keeps its project between tests. The project is dropped both
// before and after a test, so storeys loaded from one test's store cannot answer in the next.
class PlanTest : public sim::SimHostTest {
protected:
	PlanTest()
	{
		theHost.DeleteProject();
		theHost.Reset();
	}
	~PlanTest() override
	{
		theHost.DeleteProject();
		theHost.Reset();
	}

	// Dereferences the cast without a check, so it relies on the host's plan database being a
	// Plan.
	Plan& ThePlan() { return *dynamic_cast<Plan*>(theHost.GetPlanDatabase()); }
	void AddStorey(Int16 index, Int16 number, double level, const char* name, bool marked = false)
	{
		sim::HostStorey storey;
		storey.index = index;
		storey.number = number;
		storey.level = level;
		storey.name = name;
		storey.marked = marked;
		host_.Store().Elements().storeys.push_back(storey);
	}
};

TEST_F(PlanTest, EntriesBecomeStoreysWithHeightsToTheNextLevel)
{
	AddStorey(-1, 3, -3.0, "Cellar", true);
	AddStorey(0, 0, 0.0, "Ground");
	host_.Store().Elements().topLevel = 2.75;
	// This is a storey index, not a position in the list: position 0 holds Cellar, whose index is
	// -1.
	host_.Store().Elements().currentStorey = 0;

	Plan& plan = ThePlan();
	ASSERT_EQ(plan.GetStoreyCount(), 2);
	Storey* cellar = plan.GetStoreyByIndex(-1);
	ASSERT_NE(cellar, nullptr);
	EXPECT_EQ(cellar->GetNumber(), 3);
	EXPECT_DOUBLE_EQ(cellar->GetLevel(), -3.0);
	// A height is the distance to the next storey's level, 0.0 - (-3.0) = 3.0. The last storey has
	// no next one and uses the top level: 2.75 - 0.0 = 2.75.
	EXPECT_DOUBLE_EQ(cellar->GetHeight(), 3.0);
	// Cellar was added as marked and reads false here; Ground was added unmarked and reads true
	// below.
	EXPECT_FALSE(cellar->GetFlag());
	EXPECT_EQ(std::string(cellar->GetName().CStr()), "Cellar");
	Storey* ground = plan.GetStoreyByIndex(0);
	ASSERT_NE(ground, nullptr);
	EXPECT_DOUBLE_EQ(ground->GetHeight(), 2.75);
	EXPECT_TRUE(ground->GetFlag());
	EXPECT_EQ(plan.GetStoreyByIndex(1), nullptr);
	EXPECT_EQ(plan.GetFirstStoreyIndex(), -1);
	EXPECT_EQ(plan.GetLastStoreyIndex(), 0);
	EXPECT_EQ(plan.GetCurrentStorey(), ground);
	EXPECT_EQ(std::string(plan.GetName().CStr()), "0-Ground");

	// Storeys are attributes of no host type, equal by plan and index.
	EXPECT_EQ(ground->GetType(), AttributeType::None);
	EXPECT_EQ(ground->GetIndex(), 0);
	EXPECT_EQ(ground->MakeHostRecord(), nullptr);
	std::unique_ptr<Storey> copy(ground->Clone());
	// The clone is another object, so equality cannot rest on the address.
	EXPECT_TRUE(*copy == *ground);
	EXPECT_FALSE(*copy == *cellar);
	EXPECT_EQ(copy->GetPlan(), &plan);

	// Loaded once: the host's later changes wait for the next callback.
	host_.ClearCallLog();
	// Changes the host behind the plan's back. The old name and a call count of 0 show that the
	// cached storeys answered.
	host_.Store().Elements().storeys[1].name = "";
	EXPECT_EQ(std::string(plan.GetName().CStr()), "0-Ground");
	EXPECT_EQ(host_.CountCalls("Environment GSTO"), 0u);
	theHost.GetProject()->ReleaseCachedParts();
	// The reload sees the empty name, and the dash is left out with it.
	EXPECT_EQ(std::string(plan.GetName().CStr()), "0");
	EXPECT_EQ(host_.CountCalls("Environment GSTO"), 1u);
}

TEST_F(PlanTest, NamesFindTheFirstStoreyAndAFailedLoadLastsTheCallback)
{
	AddStorey(0, 0, 0.0, "Same");
	AddStorey(1, 1, 3.0, "Same");
	AddStorey(2, 2, 6.0, "Roof");
	Plan& plan = ThePlan();
	ASSERT_NE(plan.GetStoreyByName(String("Same")), nullptr);
	EXPECT_EQ(plan.GetStoreyByName(String("Same"))->GetIndex(), 0);
	EXPECT_EQ(plan.GetStoreyByName(String("Roof"))->GetIndex(), 2);
	EXPECT_EQ(plan.GetStoreyByName(String("Attic")), nullptr);

	theHost.GetProject()->ReleaseCachedParts();
	// The failure must be set after the release; with storeys still cached the plan would not ask
	// the host at all.
	host_.FailEnvironment(FourCharCode("GSTO"), HostErrMissing);
	EXPECT_EQ(plan.GetStoreyCount(), 0);
	EXPECT_EQ(plan.GetCurrentStorey(), nullptr);
	EXPECT_TRUE(plan.GetName().IsEmpty());
	host_.ClearFailures();
	// The host would answer again by now, but the empty result of the failed load is kept until
	// the next release.
	EXPECT_EQ(plan.GetStoreyCount(), 0);
	theHost.GetProject()->ReleaseCachedParts();
	EXPECT_EQ(plan.GetStoreyCount(), 3);
}

TEST_F(PlanTest, SetCurrentStoreyAsksTheHostWithTheIndexAndTheNegatedOption)
{
	AddStorey(0, 0, 0.0, "Ground");
	// Index 4 differs from both the number and the list position, which are 1, so the checks below
	// show that the index is what reaches the host.
	AddStorey(4, 1, 3.0, "Upper");
	Plan& plan = ThePlan();
	Storey* upper = plan.GetStoreyByIndex(4);
	ASSERT_NE(upper, nullptr);
	ASSERT_TRUE(plan.SetCurrentStorey(*upper, true));
	EXPECT_EQ(host_.Store().Elements().currentStorey, 4);
	EXPECT_EQ(host_.Store().Elements().lastStoreyChange.index, 4);
	// The option arrives negated: true gives keepView 0, and false below gives 1.
	EXPECT_EQ(host_.Store().Elements().lastStoreyChange.keepView, 0);
	EXPECT_EQ(plan.GetLastError(), NoError);
	ASSERT_TRUE(plan.SetCurrentStorey(*plan.GetStoreyByIndex(0), false));
	EXPECT_EQ(host_.Store().Elements().lastStoreyChange.keepView, 1);

	// The arguments after the name are index, level and height. The host has no storey 9, so the
	// request fails and its error becomes the plan's last error.
	const Storey unknown(&plan, String("Nowhere"), 9, 0.0, 0.0);
	EXPECT_FALSE(plan.SetCurrentStorey(unknown, true));
	EXPECT_EQ(plan.GetLastError(), HostErrMissing);
}

// The first question of a callback about the current storey is the host's answer now, not the
// previous callback's: the user moved to another storey between the two.
TEST_F(PlanTest, TheCurrentStoreyIsTheHostsAfterEveryRelease)
{
	AddStorey(0, 0, 0.0, "Ground");
	AddStorey(1, 1, 3.0, "First");
	host_.Store().Elements().currentStorey = 0;
	Plan& plan = ThePlan();
	EXPECT_EQ(std::string(plan.GetName().CStr()), "0-Ground");

	// The change is made in the host directly, as a user's would be, so the plan learns of it
	// through the release alone.
	host_.Store().Elements().currentStorey = 1;
	theHost.GetProject()->ReleaseCachedParts();
	Storey* current = plan.GetCurrentStorey();
	ASSERT_NE(current, nullptr);
	EXPECT_EQ(current->GetIndex(), 1);

	host_.Store().Elements().currentStorey = 0;
	theHost.GetProject()->ReleaseCachedParts();
	EXPECT_EQ(std::string(plan.GetName().CStr()), "0-Ground");
}

TEST_F(PlanTest, LevelsClassifyAgainstTheStorey)
{
	// The level is 3.0 and the height 2.5, which puts the next level at 5.5.
	const Storey storey(nullptr, String("Upper"), 1, 3.0, 2.5);
	struct Case {
		double z;
		double tolerance;
		Int32 code;
	};
	// Tolerance is tried before the position: 2.95 lies below 3.0 but within 0.1 of it, so it is
	// on the level, and 5.45 is on the next level rather than inside.
	const Case cases[] = {
		{3.0, 0.0, Storey::OnLevel},  {5.5, 0.0, Storey::OnNextLevel}, {4.0, 0.0, Storey::Inside},
		{2.9, 0.0, Storey::Below},    {5.6, 0.0, Storey::Above},       {2.95, 0.1, Storey::OnLevel},
		{5.45, 0.1, Storey::OnNextLevel},
	};
	for (const Case& c : cases)
		EXPECT_EQ(storey.ClassifyLevel(c.z, c.tolerance), c.code) << c.z << " " << c.tolerance;
	// A storey of no height: its level wins over the next.
	const Storey flat(nullptr, String("Flat"), 2, 1.0, 0.0);
	EXPECT_EQ(flat.ClassifyLevel(1.0, 0.0), Storey::OnLevel);
}

}  // namespace

}  // namespace plan_test
}  // namespace
