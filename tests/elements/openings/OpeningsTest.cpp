// Windows, doors and skylights over the stand-in host reading a project file: factories by type,
// part links of their own kind only, the tool defaults (and the door's defaults memo freed on every
// path), the ID field, and the skylight's roof, values, anchor and quantities.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/elements/openings/Door.h"
#include "framework/elements/openings/Skylight.h"
#include "framework/elements/openings/Window.h"
#include "framework/elements/roofs/Shelter.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/elements/ElementFactories.h"
#include "platform/api/JoineryRecords.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace openings_test {

using namespace morvanix;

namespace {

// The names after @ become GUIDs through sim::NameGuid, which is how the tests find these
// elements. One skylight is owned by a roof and the other by a wall. There are defaults for the
// window tool but none for the door tool; the door test needs that gap first and appends the line
// later.
const char* const Project =
	"storey 0 level=0 name=\"Ground\" current\n"
	"part 1 name=\"Casement\" kind=2 a=0.9 b=1.2\n"
	"part 2 name=\"Panel door\" kind=3 a=1 b=2.1\n"
	"defaults window width=0.8 height=1.1 libIndex=1 lower=0.9 id=\"WD\"\n"
	"plan current window\n"
	"  roof @r1 kind=0 elevation=3\n"
	"  wall @w1 begin=0,0 end=6,0 thickness=0.3 height=3\n"
	"  window @n1 owner=@w1 position=2 width=0.9 height=1.2 libIndex=1\n"
	"  door @d1 owner=@w1 position=5 width=1 height=2.1 libIndex=2\n"
	"  skylight @s1 owner=@r1 value1=3 value2=-4 value3=5 anchor=1,2,3 length1=0.5 length2=0.75 width=1.1 "
	"libIndex=1\n"
	"    quantity 16=2.5 24=4.25\n"
	"  skylight @s2 owner=@w1\n";

class OpeningsTest : public modeltest::ElementFixture {
protected:
	OpeningsTest()
	{
		// The creators are static and outlive a test, so they are released before being registered
		// again. They must be in place before Find is used, because the drawing needs them to make
		// the concrete wrappers.
		Drawing::ReleaseCreators();
		Drawing::RegisterCoreCreators();
		RegisterElementFactories();
		std::string error;
		// A constructor cannot use ASSERT_TRUE, which returns a value-less result from the
		// function, so a failed read is reported here and the test still goes on.
		EXPECT_TRUE(sim::ReadProjectFile(Project, host_.Store(), error)) << error;
	}

	// Returns null both for an unknown name and for an element of another class. The found object
	// is released only after the cast succeeds; otherwise the first pointer still owns it and
	// frees it.
	template <class Wrapper>
	std::unique_ptr<Wrapper> Find(const char* name)
	{
		std::unique_ptr<Element> found(Plan()->FindElement(ElementRove(sim::NameGuid(name), Plan())));
		Wrapper* wrapper = dynamic_cast<Wrapper*>(found.get());
		if (wrapper != nullptr)
			found.release();
		return std::unique_ptr<Wrapper>(wrapper);
	}
	// Counts log lines that are the entry alone or the entry followed by a space, so a longer
	// function name that starts with the same letters is not counted.
	Int64 Calls(const std::string& entry) const
	{
		Int64 count = 0;
		for (const std::string& line : host_.CallLog())
			count += line.compare(0, entry.size() + 1, entry + " ") == 0 || line == entry ? 1 : 0;
		return count;
	}
	// Everything but the type is zero, so a factory given this record has just the type to go by.
	static ElementRecord RecordOfType(UInt8 type)
	{
		ElementRecord record;
		std::memset(static_cast<void*>(&record), 0, sizeof record);
		record.head.typeID = type;
		return record;
	}
};

TEST_F(OpeningsTest, FactoriesMakeTheirOwnTypeOnly)
{
	struct Row {
		Drawing::Creator create;
		UInt8 type;
	};
	const Row rows[] = {{&Window::Create, 4}, {&Door::Create, 5}, {&Skylight::Create, 44}};
	for (const Row& row : rows) {
		// Types 1 and 9 belong to none of the three factories, and 4, 5 and 44 to one each. Of the
		// 15 pairs, 3 make an element and the other 12 must return null.
		for (UInt8 type : {UInt8(1), UInt8(4), UInt8(5), UInt8(9), UInt8(44)}) {
			SCOPED_TRACE(std::to_string(row.type) + " given " + std::to_string(type));
			std::unique_ptr<Element> made(row.create(RecordOfType(type), ElementRove(0, element_id(type), nullptr)));
			EXPECT_EQ(made != nullptr, type == row.type);
		}
	}
	// The registered rows: the drawing hands out the concrete wrappers.
	EXPECT_NE(Find<Window>("n1"), nullptr);
	// The element exists but is a door, so the null comes from the cast in Find and not from a
	// failed lookup.
	EXPECT_EQ(Find<Window>("d1"), nullptr);
	EXPECT_NE(Find<Door>("d1"), nullptr);
	EXPECT_NE(Find<Skylight>("s1"), nullptr);
}

TEST_F(OpeningsTest, RecordsLinkTheirPartsOfTheirOwnKind)
{
	std::unique_ptr<Window> window = Find<Window>("n1");
	std::unique_ptr<Door> door = Find<Door>("d1");
	std::unique_ptr<Skylight> skylight = Find<Skylight>("s1");
	ASSERT_TRUE(window && door && skylight);
	EXPECT_EQ(window->GetComponentRove().GetIndex(), 1);
	EXPECT_EQ(window->GetComponentRove().GetTypeID(), Window::PartKind);
	EXPECT_EQ(door->GetComponentRove().GetIndex(), 2);
	EXPECT_EQ(door->GetComponentRove().GetTypeID(), Door::PartKind);
	EXPECT_EQ(skylight->GetComponentRove().GetTypeID(), Skylight::PartKind);
	EXPECT_EQ(window->GetOpeningWidth(), 0.9);
	EXPECT_EQ(window->GetPosition(), 2.0);
	EXPECT_EQ(window->GetOwnerRove().GetGuid(), sim::NameGuid("w1"));

	// A copy is a wrapper of the same class with the same record.
	std::unique_ptr<Element> copy(door->Clone());
	ASSERT_NE(dynamic_cast<Door*>(copy.get()), nullptr);
	// The comparison covers the size of the joinery layout rather than that of the generic record,
	// so it takes in the fields that are specific to a door.
	EXPECT_EQ(std::memcmp(&copy->GetHostRecord(), &door->GetHostRecord(), JoineryElementRecord::Size), 0);
	std::unique_ptr<Element> sky(skylight->Clone());
	ASSERT_NE(dynamic_cast<Skylight*>(sky.get()), nullptr);
	EXPECT_EQ(std::memcmp(&sky->GetHostRecord(), &skylight->GetHostRecord(), SkylightElementRecord::Size), 0);
}

TEST_F(OpeningsTest, WindowsAndDoorsTakeOnlyPartsOfTheirKind)
{
	std::unique_ptr<Window> window = Find<Window>("n1");
	std::unique_ptr<Door> door = Find<Door>("d1");
	ASSERT_TRUE(window && door);
	Library* library = theHost.GetLibrary();

	// Another kind: nothing changes.
	EXPECT_FALSE(window->SetComponent(ComponentRove(2, Door::PartKind, library), false, false));
	// A refusal leaves both places alone, the part link and the index in the record; they have to
	// agree after success as well.
	EXPECT_EQ(window->GetComponentRove().GetIndex(), 1);
	EXPECT_EQ(window->GetOpeningRecord().libIndex, 1);
	EXPECT_FALSE(door->SetComponent(ComponentRove(1, Window::PartKind, library), false, false));
	EXPECT_EQ(door->GetOpeningRecord().libIndex, 2);

	// Kind 0 is taken as the class's own.
	EXPECT_TRUE(window->SetComponent(ComponentRove(2, 0, library), false, false));
	// Part 2 is the panel door in the project, yet the window takes it: the check goes by the kind
	// stated in the link and does not look the part up. Kind 0 is then replaced by the window's
	// own kind.
	EXPECT_EQ(window->GetComponentRove().GetIndex(), 2);
	EXPECT_EQ(window->GetComponentRove().GetTypeID(), Window::PartKind);
	EXPECT_EQ(window->GetOpeningRecord().libIndex, 2);
	EXPECT_TRUE(door->SetComponent(ComponentRove(1, Door::PartKind, library), false, false));
	// The same holds here: part 1 is a casement, but the link calls it a door part and is
	// accepted.
	EXPECT_EQ(door->GetOpeningRecord().libIndex, 1);

	// A skylight filters nothing.
	std::unique_ptr<Skylight> skylight = Find<Skylight>("s1");
	ASSERT_NE(skylight, nullptr);
	// The skylight accepts a link of the door kind that a window would refuse, so callers have to
	// choose a fitting part themselves.
	EXPECT_TRUE(skylight->SetComponent(ComponentRove(2, Door::PartKind, library), false, false));
	EXPECT_EQ(skylight->GetOpeningRecord().libIndex, 2);
}

TEST_F(OpeningsTest, WindowDefaultsComeFromTheTool)
{
	Window window;
	// The width is 0.8 from the defaults line, not the 0.9 of the window that is placed in the
	// plan.
	EXPECT_EQ(window.GetOpeningWidth(), 0.8);
	EXPECT_EQ(window.GetLowerHeight(), 0.9);
	EXPECT_EQ(window.GetID(), "WD");
	EXPECT_EQ(window.GetComponentRove().GetIndex(), 1);
	EXPECT_EQ(window.GetComponentRove().GetTypeID(), Window::PartKind);
	EXPECT_EQ(window.GetHostRecord().head.typeID, Window::TypeID);

	// The type-only form keeps its empty part link and says the record comes with a memo.
	Window onPlan(Plan());
	EXPECT_EQ(onPlan.GetOpeningWidth(), 0.8);
	EXPECT_EQ(onPlan.GetHostRecord().head.memoFlag, 1);
	// The defaults name part 1, but this form leaves the index at 0 to match its empty part link.
	// The width is still taken from the defaults.
	EXPECT_EQ(onPlan.GetOpeningRecord().libIndex, 0);
	onPlan.SetOpeningWidth(2.0);
	EXPECT_TRUE(onPlan.LoadDefaults());
	// Loading the defaults again overwrites the width of 2.0 set just before, so changes belong
	// after this call.
	EXPECT_EQ(onPlan.GetOpeningWidth(), 0.8);
}

TEST_F(OpeningsTest, DoorDefaultsMemoIsFreedOnEveryPath)
{
	// No door tool defaults in the project: the record stays zero, part index 0.
	for (bool withMemo : {false, true}) {
		SCOPED_TRACE(withMemo);
		// The log keeps growing, so the count is taken just before the door is made and only the
		// difference matters.
		const Int64 before = Calls("DisposeElementMemo");
		Door door(withMemo);
		EXPECT_EQ(door.GetOpeningWidth(), 0.0);
		EXPECT_EQ(door.GetOpeningRecord().libIndex, 0);
		EXPECT_EQ(door.GetComponentRove().GetIndex(), 0);
		// At least one release is required, with or without the memo being asked for and although
		// the host has no defaults to give. More than one is allowed.
		EXPECT_GE(Calls("DisposeElementMemo"), before + 1);
	}
	// With defaults: the memo is read and released.
	std::string error;
	// The project is read into the same store again with one line added, which gives the door tool
	// the defaults it lacked above.
	ASSERT_TRUE(sim::ReadProjectFile(std::string(Project) + "defaults door width=1.05 libIndex=2\n", host_.Store(), error))
		<< error;
	const Int64 before = Calls("DisposeElementMemo");
	Door door(true);
	EXPECT_EQ(door.GetOpeningWidth(), 1.05);
	EXPECT_EQ(door.GetComponentRove().GetIndex(), 2);
	EXPECT_EQ(door.GetComponentRove().GetTypeID(), Door::PartKind);
	EXPECT_GE(Calls("DisposeElementMemo"), before + 1);

	Door onPlan(Plan());
	EXPECT_EQ(onPlan.GetOpeningWidth(), 1.05);
	EXPECT_EQ(onPlan.GetHostRecord().head.memoFlag, 1);
	// As with the window, the form that takes a drawing leaves out part 2 from the defaults but
	// does take the width of 1.05.
	EXPECT_EQ(onPlan.GetOpeningRecord().libIndex, 0);
}

TEST_F(OpeningsTest, DoorOfAPartKeyPlacesThatPart)
{
	Door door(String("Panel door"), nullptr, Plan());
	// The part name is looked up in the library and gives index 2, which goes into both the link
	// and the record.
	EXPECT_EQ(door.GetComponentRove().GetIndex(), 2);
	EXPECT_EQ(door.GetOpeningRecord().libIndex, 2);
	EXPECT_EQ(door.GetHostRecord().head.memoFlag, 1);
	Door unknown(String("No such part"), nullptr, Plan());
	// An unknown name does not stop the door from being made; it just has no part, shown by index
	// 0. Callers have to test for that themselves.
	EXPECT_EQ(unknown.GetOpeningRecord().libIndex, 0);
}

TEST_F(OpeningsTest, IDKeepsFifteenBytes)
{
	std::unique_ptr<Window> window = Find<Window>("n1");
	std::unique_ptr<Skylight> skylight = Find<Skylight>("s1");
	ASSERT_TRUE(window && skylight);
	// The ID is handled in the common base class, so a window and a skylight are both driven
	// through a pointer to it.
	for (Opening* opening : {static_cast<Opening*>(window.get()), static_cast<Opening*>(skylight.get())}) {
		opening->SetID("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
		EXPECT_EQ(opening->GetID(), "ABCDEFGHIJKLMNO");
		// Of the 26 letters the first 15 stay, and the 16th byte, at index 15, is kept for the
		// closing zero. Without it a full ID would run on into the next field.
		EXPECT_EQ(opening->GetOpeningRecord().id[15], '\0');
		opening->SetID("N-1");
		// A shorter ID after a full one must end after its own three characters, with nothing of
		// the old letters following.
		EXPECT_EQ(opening->GetID(), "N-1");
	}
}

TEST_F(OpeningsTest, SkylightReadsAndWritesItsOwnPart)
{
	std::unique_ptr<Skylight> skylight = Find<Skylight>("s1");
	ASSERT_NE(skylight, nullptr);
	EXPECT_EQ(skylight->GetSkylightValue1(), 3);
	EXPECT_EQ(skylight->GetSkylightValue2(), -4);
	EXPECT_EQ(skylight->GetSkylightValue3(), 5);
	EXPECT_EQ(skylight->GetAnchor(), CadPoint(1.0, 2.0, 3.0));
	EXPECT_EQ(skylight->GetSkylightLength1(), 0.5);
	EXPECT_EQ(skylight->GetSkylightLength2(), 0.75);
	EXPECT_EQ(skylight->GetOpeningWidth(), 1.1);
	EXPECT_EQ(skylight->GetRoofRove().GetGuid(), sim::NameGuid("r1"));
	// The roof and the owner are the same link under two getters, so both give r1.
	EXPECT_EQ(skylight->GetOwnerRove().GetGuid(), sim::NameGuid("r1"));

	skylight->SetAnchor(CadPoint(-1.5, 0.25, 7.0));
	skylight->SetSkylightValue1(11);
	skylight->SetSkylightValue2(12);
	skylight->SetSkylightValue3(13);
	skylight->SetSkylightLength1(2.0);
	skylight->SetSkylightLength2(3.0);
	// The setter takes the GUID of a wall without complaint. Whether the owner is a roof is
	// decided later, in GetOwnerRoof.
	skylight->SetRoofRove(ElementRove(sim::NameGuid("w1"), Plan()));
	std::unique_ptr<ElementRecord> made(skylight->NewHostRecord());
	// The cast holds because a skylight makes its new record in the skylight layout.
	const SkylightElementRecord& written = reinterpret_cast<const SkylightElementRecord&>(*made);
	EXPECT_EQ(written.anchor.x, -1.5);
	EXPECT_EQ(written.anchor.y, 0.25);
	EXPECT_EQ(written.anchor.z, 7.0);
	EXPECT_EQ(written.values[0], 11);
	EXPECT_EQ(written.values[2], 13);
	EXPECT_EQ(written.lengths[1], 3.0);
	EXPECT_EQ(written.head.typeID, Skylight::TypeID);
	GS::Guid owner;
	// The record keeps the owner as raw bytes, so they are copied into a GUID before comparing.
	// They now name w1, which shows that SetRoofRove writes the owner field.
	std::memcpy(static_cast<void*>(&owner), written.owner, sizeof owner);
	EXPECT_EQ(owner, sim::NameGuid("w1"));
	EXPECT_EQ(skylight->GetAnchor(), CadPoint(-1.5, 0.25, 7.0));
}

TEST_F(OpeningsTest, SkylightOwnerRoofIsARoofOrNothing)
{
	std::unique_ptr<Skylight> inRoof = Find<Skylight>("s1");
	std::unique_ptr<Skylight> inWall = Find<Skylight>("s2");
	ASSERT_TRUE(inRoof && inWall);
	// The result is a new wrapper that the caller has to free.
	std::unique_ptr<Shelter> roof(inRoof->GetOwnerRoof());
	ASSERT_NE(roof, nullptr);
	EXPECT_EQ(roof->GetGuid(), sim::NameGuid("r1"));
	// The owner exists but is a wall, so the answer is null rather than a wrapper of the wrong
	// class. An owner that cannot be found gives the same null below.
	EXPECT_EQ(inWall->GetOwnerRoof(), nullptr);
	inWall->SetRoofRove(ElementRove(sim::NameGuid("nowhere"), Plan()));
	EXPECT_EQ(inWall->GetOwnerRoof(), nullptr);
	// Without a drawing there is nothing to look in.
	Skylight loose(inRoof->GetHostRecord(), ElementRove(0, element_id(Skylight::TypeID), nullptr));
	// The copied record still names r1 as its owner, but the link has no drawing, so no search
	// takes place and the result is null.
	EXPECT_EQ(loose.GetOwnerRoof(), nullptr);
}

TEST_F(OpeningsTest, SkylightQuantitiesAreTheHostsAskedEachTime)
{
	std::unique_ptr<Skylight> skylight = Find<Skylight>("s1");
	ASSERT_NE(skylight, nullptr);
	EXPECT_EQ(skylight->GetMeasure13(), 2.5);
	// Measures 13 and 14 both read the quantity at 16, and measure 17 reads the one at 24. The
	// other getters checked here find no value in the project and give 0.
	EXPECT_EQ(skylight->GetMeasure14(), 2.5);
	EXPECT_EQ(skylight->GetMeasure17(), 4.25);
	EXPECT_EQ(skylight->GetMeasure15(), 0.0);
	EXPECT_EQ(skylight->GetMeasure22(), 0.0);
	EXPECT_EQ(skylight->GetMeasure23(), 0.0);
	EXPECT_EQ(skylight->GetMeasure24(), 0.0);
	EXPECT_EQ(skylight->GetQuantityA(), 0.0);
	EXPECT_EQ(skylight->GetQuantityB(), 0.0);
	// Nothing cached: a new host value is seen at once.
	sim::HostElement& held = *Elements().Find(PlanDatabase, sim::NameGuid("s1"));
	const double changed = 9.5;
	// The quantities are a block of bytes and 16 is a byte offset, so the eight bytes of the
	// double are copied to bytes 16 to 23, just before the value at 24.
	std::memcpy(&held.quantities[16], &changed, sizeof changed);
	EXPECT_EQ(skylight->GetMeasure13(), 9.5);
	std::unique_ptr<Skylight> inWall = Find<Skylight>("s2");
	ASSERT_NE(inWall, nullptr);
	// This skylight has no quantity line in the project, and its measure is 0 rather than an
	// error.
	EXPECT_EQ(inWall->GetMeasure13(), 0.0);
}

}  // namespace

}  // namespace openings_test
}  // namespace
