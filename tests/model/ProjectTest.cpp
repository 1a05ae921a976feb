/*
 * Runs a Project against a simulated host and checks how it turns the host's current database and
 * window into Drawing objects. The tests write host state through the services, call the project,
 * then compare the pointers it returns, its cached values and the calls the host recorded. Cached
 * getters are read before the querying ones where a test must show who filled the cache. Further
 * tests fail the allocations of a construction one by one, and check the static creator maps and
 * the identity rules of element and database references.
 */
#include <cstring>
#include <memory>

#include "framework/core/host/Host.h"
#include "framework/library/parts/Library.h"
#include "framework/library/model3d/Model.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/attributes/Specification.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace project_test {

using namespace morvanix;

namespace {

// The base fixture is constructed before project_ and destroyed after it, so the simulated host
// exists for the whole life of the project. A new fixture, and so a new project, is made for each
// test.
class ProjectTest : public sim::SimHostTest {
protected:
	ProjectTest() : project_(new Project) {}

	sim::HostServices& Services() { return host_.Store().Services(); }
	// Changes the host behind the project's back: no switch call is made, and the project learns
	// of the change only when it next asks.
	void MakeCurrent(Int32 type, Int16 index, Int32 id) { Services().currentDatabase = sim::HostDatabase{type, index, id}; }

	std::unique_ptr<Project> project_;
};

TEST_F(ProjectTest, CurrentDatabaseMapsTypesToDrawings)
{
	MakeCurrent(1, 0, 0);
	EXPECT_EQ(project_->GetPlan(), project_->GetCurrentDatabase());
	MakeCurrent(4, 0, 0);
	EXPECT_EQ(project_->GetModel(), project_->GetCurrentDatabase());

	// The id 70000 does not fit in 16 bits; cut down to them it would read back as 4464, so the
	// check on the id below also proves its width.
	MakeCurrent(3, 2, 70000);
	Drawing* detail = project_->GetCurrentDatabase();
	ASSERT_NE(nullptr, detail);
	EXPECT_EQ(3, detail->GetDatabaseType());
	EXPECT_EQ(2, detail->GetDatabaseId().index);
	EXPECT_EQ(70000, detail->GetDatabaseId().id);
	EXPECT_EQ(detail, project_->GetCurrentDatabase()) << "one drawing per id";
	EXPECT_EQ(detail, project_->GetDatabase(3, 2, 70000));
	EXPECT_NE(detail, project_->GetDatabase(3, 2, 70001));
	EXPECT_NE(detail, project_->GetDatabase(5, 2, 70000)) << "the type is part of the key";

	// Types with no drawing behind them give null, even though the host reports them as current.
	for (Int32 type : {0, 6, 7, 8, 14}) {
		MakeCurrent(type, 0, 0);
		EXPECT_EQ(nullptr, project_->GetCurrentDatabase()) << type;
	}
	// The plan would be found here, so the null below comes from the failed call. The failure also
	// leaves the cache empty instead of keeping an earlier drawing.
	MakeCurrent(1, 0, 0);
	host_.Store().Services().FailCall("Database GDAT", HostErrMissing);
	EXPECT_EQ(nullptr, project_->GetCurrentDatabase());
	EXPECT_EQ(nullptr, project_->GetCachedCurrentDatabase());
}

TEST_F(ProjectTest, SetCurrentDatabaseSwitchesOnlyWhenNeeded)
{
	Services().AddDatabase(12, 1, 5);
	EXPECT_FALSE(project_->SetCurrentDatabase(nullptr));
	// The plan is already current, so the call succeeds without sending the host a switch.
	EXPECT_TRUE(project_->SetCurrentDatabase(project_->GetPlan()));
	EXPECT_EQ(0u, host_.CountCalls("Database CDAT"));

	// Fills the cached window, so that the null after the switch shows the cache was dropped and
	// not merely never set.
	EXPECT_NE(nullptr, project_->GetCurrentWindow());
	Drawing* worksheet = project_->GetDatabase(12, 1, 5);
	EXPECT_TRUE(project_->SetCurrentDatabase(worksheet));
	EXPECT_EQ(1u, host_.CountCalls("Database CDAT"));
	EXPECT_TRUE(Services().currentDatabase == (sim::HostDatabase{12, 1, 5}));
	EXPECT_EQ(worksheet, project_->GetCachedCurrentDatabase());
	EXPECT_EQ(nullptr, project_->GetCachedCurrentWindow());

	// GetDatabase hands out a drawing without the host knowing the database; it is the switch that
	// fails, and the worksheet stays current.
	EXPECT_FALSE(project_->SetCurrentDatabase(project_->GetDatabase(12, 1, 6))) << "the host has no such database";
	EXPECT_EQ(worksheet, project_->GetCurrentDatabase());
}

TEST_F(ProjectTest, ShowDatabaseWindowSetsBothCurrentAndWindow)
{
	EXPECT_FALSE(project_->ShowDatabaseWindow(nullptr));
	EXPECT_TRUE(project_->ShowDatabaseWindow(project_->GetModel()));
	EXPECT_TRUE(Services().currentWindow == (sim::HostDatabase{4, 0, 0}));
	EXPECT_TRUE(Services().currentDatabase == (sim::HostDatabase{4, 0, 0}));
	// Read before GetCurrentWindow, so the cached value must come from ShowDatabaseWindow itself
	// and not from a later query.
	EXPECT_EQ(project_->GetModel(), project_->GetCachedCurrentWindow());
	EXPECT_EQ(project_->GetModel(), project_->GetCurrentWindow());
}

TEST_F(ProjectTest, ReleaseCachedPartsKeepsTheStoreAndTheFixedParts)
{
	MakeCurrent(2, 0, 9);
	Drawing* section = project_->GetCurrentDatabase();
	ASSERT_NE(nullptr, section);
	Navigator* navigator = project_->GetNavigator();
	EXPECT_EQ(navigator, project_->GetNavigator());
	PackageStore* store = project_->GetPackageStore();
	Drawing* plan = project_->GetPlan();

	// section and navigator are not used after this call, since the parts behind them are
	// released. Only store and plan, which must survive, are compared again.
	project_->ReleaseCachedParts();
	EXPECT_EQ(nullptr, project_->GetCachedCurrentDatabase());
	EXPECT_EQ(nullptr, project_->GetCachedCurrentWindow());
	EXPECT_EQ(store, project_->GetPackageStore());
	EXPECT_EQ(plan, project_->GetPlan());
	EXPECT_NE(nullptr, project_->GetLibrary());
	EXPECT_NE(nullptr, project_->GetSpecification());
	// The surviving plan must lead to the library the project now returns, not to one from before
	// the release.
	EXPECT_EQ(project_->GetLibrary(), plan->GetLibrary());
	EXPECT_NE(nullptr, project_->GetCurrentDatabase());
	EXPECT_NE(nullptr, project_->GetNavigator());
}

TEST_F(ProjectTest, ProjectConstructionFailureLeavesNothing)
{
	// Every allocation a whole project makes fails in turn: each failure is reached, ends the
	// construction with the manager's exception, and leaves no block of the parts made before it.
	const Int64 handles = BMTest::LiveHandleCount();
	// The baselines are taken with the fixture's own project alive, so its blocks are not mistaken
	// for leaks.
	const Int64 pointers = BMTest::LivePointerCount();
	const Int64 before = BMTest::AllocationCount();
	{
		// A run without failures tells how many allocations one construction makes, which sets the
		// length of the loop below.
		Project whole;
	}
	const Int64 made = BMTest::AllocationCount() - before;
	ASSERT_GT(made, 0);
	ASSERT_EQ(BMTest::LivePointerCount(), pointers);
	for (Int64 n = 1; n <= made; ++n) {
		BMTest::FailNthAllocation(n);
		bool threw = false;
		try {
			Project project;
		} catch (const GS::OutOfMemoryException&) {
			threw = true;
		}
		// Asked before ClearFailures, which would wipe the answer: a failure still pending means
		// the construction made fewer than n allocations.
		EXPECT_FALSE(BMTest::FailurePending()) << "allocation " << n << " never made";
		BMTest::ClearFailures();
		EXPECT_TRUE(threw) << "allocation " << n;
		EXPECT_EQ(BMTest::LiveHandleCount(), handles) << "allocation " << n;
		EXPECT_EQ(BMTest::LivePointerCount(), pointers) << "allocation " << n;
	}
}

// Needs no host fixture, as the maps are static. Both are released at the end, so null is the
// state left behind.
TEST(CreatorsTest, RegisterAndReleaseTheStaticMaps)
{
	Library::RegisterCreators();
	Specification::RegisterCreators();
	ASSERT_NE(nullptr, Library::GetCreators());
	EXPECT_EQ(Library::GetCreators()->size(), 10u) << "every part kind with a source";
	EXPECT_NE(nullptr, Specification::GetCreators());
	Library::ReleaseCreators();
	Specification::ReleaseCreators();
	EXPECT_EQ(nullptr, Library::GetCreators());
	EXPECT_EQ(nullptr, Specification::GetCreators());
}

TEST_F(ProjectTest, ElementRoveFromHeadAndValues)
{
	Drawing* detail = project_->GetDatabase(3, 4, 12);
	ElementHeadRecord head{};
	head.typeID = 5;
	// Four different bytes, so a dropped or swapped one would show. The guid bytes 1 to 16 serve
	// the same end in the round trip through GetElemHead.
	head.variation = 0x01020304u;
	head.index = 17;
	for (int i = 0; i < 16; ++i)
		head.guid[i] = static_cast<UInt8>(i + 1);
	const ElementRove rove(head, detail);
	EXPECT_EQ(element_id(5, 0), rove.GetTypeID());
	EXPECT_EQ(0x01020304u, rove.GetVariation());
	EXPECT_EQ(17, rove.GetIndex());
	// The head sets no sub-index; a rove made from it starts at 1.
	EXPECT_EQ(1, rove.GetSubIndex());
	EXPECT_TRUE(rove.GetDatabase() == DatabaseRef(3, 4, 12));

	ElementHeadRecord back{};
	rove.GetElemHead(back);
	EXPECT_EQ(0, std::memcmp(head.guid, back.guid, 16));
	EXPECT_EQ(17, back.index);
	EXPECT_EQ(5, back.typeID);

	std::unique_ptr<ElementRove> clone(rove.Clone());
	EXPECT_EQ(rove.GetGuid(), clone->GetGuid());
	EXPECT_TRUE(clone->GetDatabase() == rove.GetDatabase());
	// Default construction followed by assignment, so that operator= is tested and not the copy
	// constructor.
	ElementRove copy;
	copy = rove;
	EXPECT_EQ(17, copy.GetIndex());

	ElementRove byValues(8, element_id(29, 3), project_->GetPlan(), 44);
	EXPECT_EQ(element_id(29, 3), byValues.GetTypeID());
	EXPECT_EQ(44u, byValues.GetVariation());
	// No argument carries 55: it follows from the element type 29.
	EXPECT_EQ(55u, byValues.GetNeigID());
	EXPECT_TRUE(byValues.GetDatabase() == DatabaseRef(1, 0, 0));
	EXPECT_TRUE(ElementRove(1, element_id(1), nullptr).GetDatabase().IsNone());
}

TEST(ElementIdTest, MatchingAndDatabaseReferences)
{
	// A second number of 0 on the left matches any second number of the same type, while 3 against
	// 7 fails.
	EXPECT_TRUE(element_id(5, 0).Matches(element_id(5, 7)));
	EXPECT_FALSE(element_id(5, 3).Matches(element_id(5, 7)));
	EXPECT_FALSE(element_id(4, 0).Matches(element_id(5, 0)));
	// For type 1 the index and id are ignored; for type 3 a different id is enough to make the
	// references unequal.
	EXPECT_TRUE(DatabaseRef(1, 2, 3) == DatabaseRef(1, 5, 6)) << "one floor plan";
	EXPECT_FALSE(DatabaseRef(3, 2, 3) == DatabaseRef(3, 2, 4));
	struct Case {
		UInt8 type;
		UInt32 kind;
	};
	// A type without a kind gives 0: type 0 itself, 20 and 27 between types that have one, and 32
	// and 200 above them.
	const Case cases[] = {{0, 0}, {1, 1}, {10, 21}, {19, 40}, {20, 0}, {21, 44}, {25, 51}, {26, 53}, {27, 0}, {31, 57}, {32, 0}, {200, 0}};
	for (const Case& c : cases)
		EXPECT_EQ(c.kind, ElementRove::NeigIDOfType(c.type)) << int(c.type);
}

}  // namespace

}  // namespace project_test
}  // namespace
