// The four host entries over the real add-on: start-up, shut-down in mirrored order, catch-alls.
#include <cstring>
#include <string>

#include "addon/AddonFactory.h"
#include "framework/core/addonbase/AddonEntry.h"
#include "framework/library/parts/Library.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/attributes/Specification.h"
#include "framework/ui/events/InterfacePanel.h"
#include "platform/api/EnvironmentRecord.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"
#include "tests/addon/AddonFixture.h"

namespace {
namespace addon_entry_test {

namespace {

using morvanix::AddonEntry;

// Calls the add-on's host entries directly and checks their answers, the framework's start and
// stop counts, the four creator registries and the alerts shown. CheckEnvironment builds the
// add-on and fills in the record, RegisterInterface and Initialize follow, and FreeData takes
// everything down again. Each test leaves no global add-on behind, which the base fixture checks.
// Failures are injected through the host's entries, the allocator and the alert, to show what each
// entry answers then.
class AddonEntryTest : public addontest::RealAddonTest {
protected:
	AddonEntryTest() { std::memset(&record, 0, sizeof record); }

	static bool RegistriesExist()
	{
		return morvanix::InterfacePanel::HasRegistry() && morvanix::Library::GetCreators() != nullptr &&
			   morvanix::Specification::GetCreators() != nullptr && morvanix::Drawing::HasCreators();
	}
	// Not the opposite of RegistriesExist: with only some of the four present, both answer false,
	// so a partial shutdown fails this check.
	static bool RegistriesGone()
	{
		return !morvanix::InterfacePanel::HasRegistry() && morvanix::Library::GetCreators() == nullptr &&
			   morvanix::Specification::GetCreators() == nullptr && !morvanix::Drawing::HasCreators();
	}

	EnvironmentRecord record;
};

TEST_F(AddonEntryTest, FreeDataWithoutAnAddonOnlyAnswersZero)
{
	// Counters are compared with a value read at the start, because they may already have moved
	// before this test.
	const Int64 exits = BMTest::ExitCount();
	EXPECT_EQ(AddonEntry::FreeData(), NoError);
	EXPECT_EQ(BMTest::ExitCount(), exits);
	EXPECT_EQ(AddonEntry::RegisterInterface(), NoError);
	EXPECT_EQ(AddonEntry::Initialize(), NoError);
	// Without an add-on the entries return before they make any host call.
	EXPECT_EQ(host_.CallLog().size(), 0u);
}

TEST_F(AddonEntryTest, ACycleStartsAndStopsTheFrameworkAroundTheAddon)
{
	const Int64 starts = BMTest::InitCount(), exits = BMTest::ExitCount();
	EXPECT_EQ(AddonEntry::CheckEnvironment(&record), 2);
	EXPECT_EQ(BMTest::InitCount(), starts + 1);
	EXPECT_TRUE(RegistriesExist());
	ASSERT_NE(morvanix::Addon::GetGlobal(), nullptr);
	// The texts are read at fixed byte offsets, so this checks where they lie in the record as
	// well as what they say.
	const char* bytes = reinterpret_cast<const char*>(&record);
	EXPECT_STREQ(bytes + 128, "Zel Rove");
	EXPECT_STREQ(bytes + 384, "An add-on linking ArchiCAD with Zel");
	EXPECT_NE(morvanix::theHost.GetProject()->GetPackage(FourCharCode("DAVA")), nullptr);

	EXPECT_EQ(AddonEntry::RegisterInterface(), NoError);
	EXPECT_EQ(AddonEntry::Initialize(), NoError);
	EXPECT_EQ(host_.CountCalls("InstallCommandHandler GSUP 1"), 1u);

	EXPECT_EQ(AddonEntry::FreeData(), NoError);
	EXPECT_EQ(morvanix::Addon::GetGlobal(), nullptr);
	EXPECT_EQ(BMTest::ExitCount(), exits + 1);
	EXPECT_TRUE(RegistriesGone());
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(AddonEntryTest, ARecordWithANonZeroWordIsDeclined)
{
	// The rest of the record is still zero, so this one word alone causes the decline.
	record.request = 1;
	EXPECT_EQ(AddonEntry::CheckEnvironment(&record), 0);
	EXPECT_EQ(record.addonName[0], 0);
	// What was reached stays: the add-on exists until FreeData.
	EXPECT_NE(morvanix::Addon::GetGlobal(), nullptr);
	EXPECT_EQ(AddonEntry::FreeData(), NoError);
}

TEST_F(AddonEntryTest, PhasesThatFailStillAnswerZero)
{
	ASSERT_EQ(AddonEntry::CheckEnvironment(&record), 2);
	// Set only after CheckEnvironment has succeeded, so that the add-on exists and the two later
	// phases do reach the failing host calls.
	host_.FailEntry("RegisterCommand", HostErrBadParameters);
	host_.FailEntry("InstallCommandHandler", HostErrBadParameters);
	EXPECT_EQ(AddonEntry::RegisterInterface(), NoError);
	EXPECT_EQ(AddonEntry::Initialize(), NoError);
	EXPECT_EQ(AddonEntry::FreeData(), NoError);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(AddonEntryTest, AThrowShowsOneAlertAndAnswersZeroEvenWhenTheAlertFails)
{
	// The first allocation of the entry is the add-on object itself: CreateAddon shuts the
	// framework down again and the exception reaches the catch-all.
	const Int64 exits = BMTest::ExitCount();
	BMTest::FailNthAllocation(1);
	EXPECT_EQ(AddonEntry::CheckEnvironment(&record), 0);
	EXPECT_EQ(morvanix::Addon::GetGlobal(), nullptr);
	EXPECT_EQ(BMTest::ExitCount(), exits + 1);
	EXPECT_TRUE(RegistriesGone());
	// Fatal on a mismatch, because the first alert is read next.
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	const DGTest::ShownAlert& alert = DGTest::ShownAlerts()[0];
	EXPECT_EQ(alert.kind, DGErrorAlert);
	EXPECT_EQ(alert.largeText, addontest::InternalErrorText());
	EXPECT_EQ(alert.buttons[0], "OK");

	// The second round drops the first round's alert, so an empty list at its end shows that the
	// failed alert was not recorded.
	DGTest::ClearAlerts();
	DGTest::FailNextAlert();
	BMTest::FailNthAllocation(1);
	EXPECT_EQ(AddonEntry::CheckEnvironment(&record), 0);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_EQ(AddonEntry::FreeData(), NoError);
}

// Every allocation of CheckEnvironment in turn fails: no crash, at most one alert, a decline
// whenever an alert was shown, and after FreeData the host memory of a clean cycle.
TEST_F(AddonEntryTest, EachFailedAllocationOfCheckEnvironmentIsSurvived)
{
	Int64 before = BMTest::AllocationCount();
	ASSERT_EQ(zellink::CreateAddon(), 0);
	// A failure after these allocations comes once the add-on object is in the global.
	const Int64 creating = BMTest::AllocationCount() - before;
	// Undoes this trial creation, project included, so that the whole entry is measured from the
	// same starting point.
	zellink::DestroyAddon();
	morvanix::theHost.DeleteProject();

	before = BMTest::AllocationCount();
	ASSERT_EQ(AddonEntry::CheckEnvironment(&record), 2);
	const Int64 allocations = BMTest::AllocationCount() - before;
	ASSERT_GT(allocations, creating);
	EXPECT_EQ(AddonEntry::FreeData(), NoError);
	morvanix::theHost.DeleteProject();
	// Taken after one full cycle, so memory that is allocated once and then kept is already in the
	// baseline and does not count as a leak.
	const sim::LiveCounts clean;

	// With 3 allocations for creating and 5 in all, passes 1 to 5 run, and only passes 4 and 5
	// must find the add-on in the global.
	for (Int64 n = 1; n <= allocations; ++n) {
		SCOPED_TRACE("allocation " + std::to_string(n));
		DGTest::ClearAlerts();
		// An earlier pass may have written into the record, and each pass needs the zeroed one
		// that is accepted.
		std::memset(&record, 0, sizeof record);
		BMTest::FailNthAllocation(n);
		const Int32 answer = AddonEntry::CheckEnvironment(&record);
		// Disarms a failure that was not reached, which would otherwise strike in FreeData or the
		// next pass.
		BMTest::ClearFailures();
		EXPECT_LE(DGTest::ShownAlerts().size(), 1u);
		// Checked in one direction only: an alert requires a decline, but a pass without an alert
		// may answer either way.
		if (!DGTest::ShownAlerts().empty()) {
			EXPECT_EQ(answer, 0);
		}
		// What was reached before the failure stays: the add-on object until FreeData.
		if (n > creating) {
			EXPECT_NE(morvanix::Addon::GetGlobal(), nullptr);
		}
		EXPECT_EQ(AddonEntry::FreeData(), NoError);
		EXPECT_EQ(morvanix::Addon::GetGlobal(), nullptr);
		EXPECT_TRUE(RegistriesGone());
		// The project outlives FreeData, so it is deleted before counting, just as it was for the
		// baseline.
		morvanix::theHost.DeleteProject();
		const sim::LiveCounts now;
		EXPECT_EQ(now.handles, clean.handles);
		EXPECT_EQ(now.pointers, clean.pointers);
	}
}

}  // namespace

}  // namespace addon_entry_test
}  // namespace
