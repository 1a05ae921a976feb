// The stand-in host's check of its own invariants: each kind of breach is found and named, the
// shipped projects are whole, and a host names the call after which a breach showed (once), or
// finds it when it goes.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/JoineryRecords.h"
#include "platform/api/WallRecords.h"
#include "sim/host/HostInvariants.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHost.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/support/SourceText.h"

namespace {
namespace host_invariants_test {

// These two keys must agree with the database lines of `Project` below. Section matches its
// "section 1,101" line and is what a message prints as "database 3 1,101".
const sim::HostDatabase Plan{1, 0, 0};
const sim::HostDatabase Section{3, 1, 101};

// The cases below depend on these counts and sizes: seven elements in the plan and one in the
// section make eight. The outline of @w1 runs 0.15 to either side of its reference line. The
// outline of @arc rises to y=5.95, which is 0.95 from the straight line between its ends and far
// more than its thickness of 0.2, so it fits only while the wall is curved.
const char* const Project =
	"plan current window\n"
	"  wall @w1 begin=0,0 end=6,0 thickness=0.3\n"
	"    polygon 0,-0.15 6,-0.15 6,0.15 0,0.15\n"
	"  wall @arc begin=0,5 end=6,5 thickness=0.2 arcAngle=1\n"
	"    polygon 0,4.9 6,4.9 6,5.1~-1 3,5.95 0,5.1\n"
	"  window @n1 owner=@w1 position=2 width=0.9\n"
	"  curtainwall @cw1 begin=0,8,0 end=6,8,0\n"
	"    segment @s1 begin=0,8,0 end=6,8,0\n"
	"      frame @f1\n"
	"    panel @p1\n"
	"section 1,101\n"
	"  text @t2 content=\"x\"\n";

// The name must be one that the database holds, since the result is a reference to the stored
// element. Changes made through it reach the store directly, with no call of the host in between.
sim::HostElement& Element(sim::HostStore& store, const char* name, const sim::HostDatabase& database = Plan)
{
	sim::HostElement* element = store.Elements().Find(database, sim::NameGuid(name));
	EXPECT_NE(element, nullptr) << name;
	return *element;
}

// Overwrites the raw GUID bytes of a record in place, so an owner can be set to a GUID that no
// element has. The field must have room for a whole GUID.
void PutGuid(UInt8* bytes, const GS::Guid& guid)
{
	std::memcpy(bytes, static_cast<const void*>(&guid), sizeof guid);
}

TEST(HostInvariantsTest, EachBreachIsFoundAndNamed)
{
	// Each breach edits a freshly read store, and `named` is a fragment that the resulting message
	// must contain. Fragments that end at an opening brace leave what follows it unchecked.
	const struct {
		const char* what;
		std::function<void(sim::HostStore&)> breach;
		const char* named;  // empty: the store is whole
	} cases[] = {
		{"nothing", [](sim::HostStore&) {}, ""},
		{"a GUID in two databases",
		 [](sim::HostStore& store) { store.Elements().Add(Section, 15, sim::NameGuid("w1")); },
		 "two elements hold one GUID: wall @w1 (index 1 of type 1) in the plan and one in database 3 1,101"},
		{"a GUID twice in one database",
		 [](sim::HostStore& store) {
			 store.Elements().Add(Plan, 15, sim::NameGuid("twice"));
			 store.Elements().Add(Plan, 15, sim::NameGuid("twice"));
		 },
		 "two elements hold one GUID: text {"},
		{"an index its element does not say",
		 [](sim::HostStore& store) { Element(store, "n1").record.head.index = 7; },
		 "window @n1 (index 1 of type 4) in the plan says it is index 7 of type 4"},
		{"a GUID index entry of no element",
		 [](sim::HostStore& store) {
			 // Only the index gets an entry, with no element behind it: the plan's seven elements
			 // then stand against 7 + 1 = 8 entries. The section's text is not in this count.
			 store.Elements().byDatabase[Plan].byGuid.emplace(sim::NameGuid("ghost"), std::make_pair(UInt8(4), 9));
		 },
		 "the plan's GUID index holds 8 entries for 7 elements"},
		{"the null GUID", [](sim::HostStore& store) { store.Elements().Add(Plan, 15, GS::Guid()); },
		 "holds the null GUID"},
		{"a frame whose owner is gone",
		 [](sim::HostStore& store) {
			 PutGuid(reinterpret_cast<CurtainWallPartHead&>(Element(store, "f1").record).ownerGuid, sim::NameGuid("gone"));
		 },
		 "frame @f1 (index 1 of type 39) in the plan names the owner {"},
		{"a window whose wall is in another database",
		 [](sim::HostStore& store) {
			 // The owner does exist in the project, but in the section. This shows that an owner
			 // is looked for in the database of the element it owns, not in the whole project.
			 store.Elements().Add(Section, 1, sim::NameGuid("w9"));
			 PutGuid(reinterpret_cast<JoineryElementRecord&>(Element(store, "n1").record).owner, sim::NameGuid("w9"));
		 },
		 ", which the plan does not hold"},
		{"a panel that names no owner",
		 [](sim::HostStore& store) {
			 PutGuid(reinterpret_cast<CurtainWallPartHead&>(Element(store, "p1").record).ownerGuid, GS::Guid());
		 },
		 "panel @p1 (index 1 of type 40) in the plan names no owner"},
		{"a segment that owns itself",
		 [](sim::HostStore& store) {
			 // The plan does hold @s1, so looking the owner up would succeed; only comparing the
			 // owner with the element itself finds this breach.
			 PutGuid(reinterpret_cast<CurtainWallPartHead&>(Element(store, "s1").record).ownerGuid, sim::NameGuid("s1"));
		 },
		 "names the owner @s1, which is itself"},
		{"a wall moved without its outline",
		 [](sim::HostStore& store) {
			 // Both ends move, from x=0 and x=6 to x=10 and x=16, while the outline stays between
			 // 0 and 6. The shift runs along the wall, so the outline is still within 0.15 of the
			 // line if that is extended without end; the breach shows only against the stretch
			 // between the ends.
			 auto& wall = reinterpret_cast<WallElementRecord&>(Element(store, "w1").record);
			 wall.begin.x += 10.0;
			 wall.end.x += 10.0;
		 },
		 "the record and outline of wall @w1 (index 1 of type 1) in the plan disagree: its outline's point 1"},
		{"a wall thinner than its outline",
		 [](sim::HostStore& store) { reinterpret_cast<WallElementRecord&>(Element(store, "w1").record).thickness = 0.1; },
		 "lies 0.150000 from its reference line, beyond its reach of 0.100000"},
		{"a curved wall made straight under its bulging outline",
		 [](sim::HostStore& store) { reinterpret_cast<WallElementRecord&>(Element(store, "arc").record).arcAngle = 0.0; },
		 "the record and outline of wall @arc"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		// A new store for each case keeps one breach from hiding or adding to another.
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(Project, store, error)) << error;
		c.breach(store);
		std::size_t seen = 0;
		const std::string breach = sim::HostInvariants::FirstBreach(store, &seen);
		// The whole store needs its own branch: searching for an empty fragment succeeds in any
		// message, so the other branch would pass even if a breach were reported.
		if (*c.named == '\0') {
			EXPECT_EQ(breach, "");
			// Proves that the empty answer came from looking at all 7 + 1 elements and not from
			// stopping early.
			EXPECT_EQ(seen, 8u);
		} else {
			EXPECT_NE(breach.find(c.named), std::string::npos) << breach;
		}
	}
}

TEST(HostInvariantsTest, TheShippedProjectsAreWhole)
{
	for (const char* name : {"demo", "every-type"}) {
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(zeltest::SourceText(std::string("sim/host/projects/") + name + ".zrp"), store,
										 error))
			<< name << ": " << error;
		EXPECT_EQ(sim::HostInvariants::FirstBreach(store), "") << name;
	}
}

// A call that breaks the project (a replaced entry that adds an element of a GUID the project
// holds) is named by the next call's check; the breach is kept and recorded once.
GSErrCode BreakingCreate(ElementRecord*, const ElementMemoRecord*)
{
	// A table entry is a plain function and can capture nothing, so it asks for the current host.
	sim::SimHost* host = sim::SimHost::Current();
	// Enter has to come before the Add. The check made on entering still sees a whole project, and
	// the call is noted as the last one, to be named when the next check fails.
	host->Enter("CreateElement", "15 0");
	host->Store().Elements().Add(Section, 15, sim::NameGuid("w1"));
	return NoError;
}

class HostInvariantsCallTest : public sim::SimHostTest {
protected:
	HostInvariantsCallTest()
	{
		std::string error;
		// EXPECT is used because the ASSERT macros return from the function, which a constructor
		// does not allow.
		EXPECT_TRUE(sim::ReadProjectFile(Project, host_.Store(), error)) << error;
	}
	~HostInvariantsCallTest() override
	{
		// The breaches made here on purpose are not the test's failure.
		host_.CheckInvariants(false);
		sim::SimHost::TakeBreaches();
	}
};

TEST_F(HostInvariantsCallTest, TheCallAfterWhichABreachShowedIsNamedOnce)
{
	std::vector<std::string> hooked;
	host_.SetBreachHook([&hooked](const std::string& breach) { hooked.push_back(breach); });
	ElementRecord record{};
	record.head.typeID = 15;
	HostApi::GetElement(&record);
	EXPECT_EQ(host_.InvariantBreach(), "");
	// From here on HostApi::CreateElement reaches the breaking function through the host's table.
	host_.Table().CreateElement = &BreakingCreate;
	ASSERT_EQ(HostApi::CreateElement(&record, nullptr), NoError);
	EXPECT_EQ(host_.InvariantBreach(), "") << "found by the next call";
	HostApi::GetElement(&record);
	const std::string expected = "after the call \"CreateElement 15 0\": two elements hold one GUID: wall @w1";
	EXPECT_EQ(host_.InvariantBreach().compare(0, expected.size(), expected), 0) << host_.InvariantBreach();
	// Breaks the project a second time; the hook must still have run only once at the end.
	HostApi::CreateElement(&record, nullptr);
	HostApi::GetElement(&record);
	// The answer is the breach already kept, still naming CreateElement, and not a new one worded
	// with "now".
	EXPECT_EQ(host_.CheckInvariantsNow("now"), hooked.at(0));
	EXPECT_EQ(hooked.size(), 1u);
	const std::vector<std::string> recorded = sim::SimHost::TakeBreaches();
	ASSERT_EQ(recorded.size(), 1u);
	EXPECT_EQ(recorded[0], hooked[0]);
	// Taking the breaches also empties the list, which is shared by all hosts and so could
	// otherwise leak into later tests.
	EXPECT_TRUE(sim::SimHost::TakeBreaches().empty());
}

TEST(HostInvariantsPaceTest, ALargeProjectIsCheckedPacedAndWhenTheHostGoes)
{
	// A project past the per-call pace: a breach one call makes is found no later than the calls
	// that pay for a check, or when the host goes.
	const std::size_t count = 10 * sim::HostInvariants::CallsPerElement;
	std::string breach;
	{
		// The inner block ends the host's life before the recorded breaches are read, since its
		// last check is made as it goes.
		sim::SimHost host;
		host.Install();
		for (std::size_t i = 0; i < count; ++i)
			host.Store().Elements().Add(Plan, 15, sim::NameGuid("t" + std::to_string(i)));
		host.Enter("SelectElements", "0 remove");  // the first call checks what it was given
		host.Enter("SelectElements", "0 remove");
		EXPECT_EQ(host.InvariantBreach(), "");
		// The plan already holds the text "t0", so this makes a second element of the same GUID
		// after the first call's full check has passed.
		host.Store().Elements().Add(Section, 15, sim::NameGuid("t0"));
		host.Enter("SelectElements", "0 remove");
		EXPECT_EQ(host.InvariantBreach(), "") << "not due yet";
		host.Uninstall();
	}
	const std::vector<std::string> recorded = sim::SimHost::TakeBreaches();
	ASSERT_EQ(recorded.size(), 1u);
	EXPECT_EQ(recorded[0].find("at the end, after the call \"SelectElements 0 remove\": two elements hold one GUID: text {"),
			  0u)
		<< recorded[0];

	// Calls enough to pay for a check find it before the end.
	sim::SimHost host;
	for (std::size_t i = 0; i < count; ++i)
		host.Store().Elements().Add(Plan, 15, sim::NameGuid("t" + std::to_string(i)));
	host.Enter("SelectElements", "0 remove");
	// Added after the first call, which checks at once whatever the size; otherwise that call
	// would find the breach and the pace would not be tested.
	host.Store().Elements().Add(Section, 15, sim::NameGuid("t0"));
	// With `count` at ten times the constant, the bound is 10 and the loop makes 11 calls, one
	// more than the quotient.
	for (std::size_t i = 0; i <= count / sim::HostInvariants::CallsPerElement; ++i)
		host.Enter("SelectElements", "0 remove");
	EXPECT_NE(host.InvariantBreach().find("after the call \"SelectElements 0 remove\": two elements hold one GUID"),
			  std::string::npos)
		<< host.InvariantBreach();
	EXPECT_EQ(sim::SimHost::TakeBreaches().size(), 1u);
}

}  // namespace host_invariants_test
}  // namespace
