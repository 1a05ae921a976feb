// Element links over the stand-in host's elements: resolving index, GUID and type on demand (and
// only while a project is open), the records built from a link, comparisons and ordering; 3D body
// links; library-part links.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/core/host/Host.h"
#include "framework/library/parts/Library.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElementRove.h"
#include "framework/model/elements/GuidOperations.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace element_rove_test {

using namespace morvanix;

namespace {

const UInt8 GuidBytes[2][8] = {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}};
const GS::Guid First(0x11111111u, 0x2222, 0x3333, GuidBytes[0]);
const GS::Guid Second(0x44444444u, 0x5555, 0x6666, GuidBytes[1]);

// Taking the array by reference keeps its length, so sizeof gives 16 and not the size of a
// pointer.
GS::Guid GuidOf(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

class ElementRoveTest : public sim::SimHostTest {
protected:
	// The host object is global, so a project left by another test is dropped before this one
	// starts, and the destructor does the same for the next.
	ElementRoveTest()
	{
		theHost.DeleteProject();
		theHost.Reset();
	}
	~ElementRoveTest() override
	{
		theHost.DeleteProject();
		theHost.Reset();
	}

	Drawing* Plan() { return theHost.GetPlanDatabase(); }
	// An element of the plan; its index.
	Int32 AddToPlan(UInt8 type, const GS::Guid& guid, UInt32 variation = 0)
	{
		return host_.Store().Elements().Add(sim::HostDatabase{1, 0, 0}, type, guid, variation);
	}
	// Links ask the host only while this is on, so tests switch it off to see a link work from its
	// own fields alone.
	void SetProjectOpen(bool open) { host_.Store().Preferences().projectOpen = open; }
};

TEST_F(ElementRoveTest, TheGuidIsFetchedOnceWithAProjectAndNeverWithout)
{
	const Int32 index = AddToPlan(5, First);
	// Only the index is known here. The read with the project closed gives a zero GUID without a
	// call and is not remembered as the answer; the first read after opening asks the host, and
	// the second uses the stored result.
	const ElementRove link(index, element_id(5), Plan());
	SetProjectOpen(false);
	EXPECT_FALSE(IsGuidSet(link.GetGuid()));
	EXPECT_EQ(host_.CountCalls("GetElement"), 0u);
	SetProjectOpen(true);
	EXPECT_EQ(link.GetGuid(), First);
	EXPECT_EQ(link.GetGuid(), First);
	EXPECT_EQ(host_.CountCalls("GetElement"), 1u);

	// An element the host does not hold leaves the GUID zero, the host's answer in the drawing.
	const ElementRove missing(9, element_id(5), Plan());
	EXPECT_FALSE(IsGuidSet(missing.GetGuid()));
	EXPECT_EQ(Plan()->GetLastError(), HostErrMissing);
}

TEST_F(ElementRoveTest, TheIndexComesFromTheGuidWithTypeAndVariation)
{
	// A second element of the same type sits in the plan, so the index has to be found by the GUID
	// and not by type.
	AddToPlan(5, Second);
	const Int32 index = AddToPlan(5, First, 0x0702u);
	ElementRove byGuid(First, Plan());
	EXPECT_EQ(byGuid.GetIndex(), index);
	EXPECT_EQ(byGuid.GetTypeID(), element_id(5));
	EXPECT_EQ(byGuid.GetVariation(), 0x0702u);
	EXPECT_TRUE(byGuid.IsValid());

	// Without a drawing the plan is asked, and only while a project is open.
	ElementRove guidOnly;
	guidOnly.SetGuid(First, nullptr);
	EXPECT_TRUE(guidOnly.GetDatabase() == DatabaseRef(1, 0, 0));
	SetProjectOpen(false);
	EXPECT_EQ(guidOnly.GetIndex(), 0);
	// The 0 read while closed was not kept, so the same link now finds its index.
	SetProjectOpen(true);
	EXPECT_EQ(guidOnly.GetIndex(), index);

	// A GUID no database holds, or a failing host, leaves the index unknown.
	const UInt8 other[8] = {};
	EXPECT_EQ(ElementRove(GS::Guid(7, 7, 7, other), Plan()).GetIndex(), 0);
	// Makes the host's GUID lookup fail, which must read as index 0, just like a GUID that is not
	// found.
	host_.Store().Services().FailCall("Database GIDH", HostErrBadParameters);
	EXPECT_EQ(ElementRove(First, Plan()).GetIndex(), 0);
	EXPECT_EQ(ElementRove(First, nullptr).GetIndex(), 0) << "no drawing, no question at construction";
}

TEST_F(ElementRoveTest, NeighbourRecordsByTypeAndTheProxyCase)
{
	// Pairs of element type and neighbour code. Type 30 has no code and gives 0, and the node in
	// the record is 1 each time although none was set on the link.
	const struct {
		UInt8 type;
		Int32 kind;
	} kinds[] = {{1, 1}, {16, 33}, {29, 55}, {30, 0}};
	for (const auto& c : kinds) {
		ElementNeigRecord neig;
		ElementRove(4, element_id(c.type), nullptr).GetElemNeig(neig);
		EXPECT_EQ(neig.neigID, c.kind) << int(c.type);
		EXPECT_EQ(neig.subIndex, 1);
	}

	SetProjectOpen(false);
	Drawing* section = theHost.GetProject()->GetDatabase(2, 3, 40);
	ElementRove link(First, 7, element_id(5), 0, Plan());
	// The owner becomes type 29 with index 1; the section's own numbers 3 and 40 do not serve as
	// the index.
	link.MarkAsProxy(section);
	EXPECT_EQ(link.GetOwnerType(), element_id(29));
	EXPECT_EQ(link.GetOwnerIndex(), 1u);
	ElementHeadRecord head;
	// With true the record names the proxy, type 29 and index 1. GetElemHead on the same link
	// still describes the element itself, type 5 and index 7.
	link.MakeElemHead(head, true);
	EXPECT_EQ(head.typeID, 29);
	EXPECT_EQ(head.index, 1);
	EXPECT_FALSE(IsGuidSet(GuidOf(head.guid))) << "the proxy's own GUID";
	link.GetElemHead(head);
	EXPECT_EQ(head.typeID, 5);
	EXPECT_EQ(head.index, 7);
	EXPECT_EQ(GuidOf(head.guid), First);
	ElementNeigRecord neig;
	// This form prefers the proxy and gives 55, the code of type 29, whereas GetNeig with false
	// gives 12 for the wall.
	link.GetElemNeig(neig);
	EXPECT_EQ(neig.neigID, 55);
	link.GetNeig(neig, false);
	EXPECT_EQ(neig.neigID, 12);
	EXPECT_EQ(GuidOf(neig.guid), First);

	// Without an owner drawing there is no proxy to name.
	link.MarkAsProxy(nullptr);
	// The proxy is asked for again, but without an owner drawing the record falls back to the
	// element.
	link.MakeElemHead(head, true);
	EXPECT_EQ(head.typeID, 5);
}

TEST_F(ElementRoveTest, ANeighbourRecordResolvesItsTypeThroughTheHostOnce)
{
	ElementNeigRecord neig{};
	// Code 32 is translated to type 15 by the host. The type is read twice below but the
	// translation is logged once, so the link keeps the result.
	neig.neigID = 32;
	std::memcpy(neig.guid, static_cast<const void*>(&First), 16);
	// All bits set is -1 as a signed 16-bit node and must survive the way in and back out.
	neig.subIndex = static_cast<Int16>(0xFFFF);
	neig.neigData = 9;
	const ElementRove link(neig, nullptr);
	EXPECT_TRUE(link.IsFromNeig());
	EXPECT_EQ(link.GetTypeID(), element_id(15));
	EXPECT_EQ(link.GetTypeID(), element_id(15));
	EXPECT_EQ(host_.CountCalls("Goodies NTOE"), 1u);
	EXPECT_EQ(link.GetSubIndex(), -1);
	EXPECT_EQ(link.GetNeigData(), 9u);
	EXPECT_EQ(link.GetGuid(), First);
	ElementNeigRecord back;
	link.GetElemNeig(back);
	// The whole record is compared bytewise, so code, GUID, node and data all have to return
	// unchanged.
	EXPECT_EQ(0, std::memcmp(&back, &neig, sizeof back));

	// A code the host cannot translate leaves the type empty, and a link without a type is not
	// valid.
	neig.neigID = 99;
	const ElementRove unknown(neig, nullptr);
	EXPECT_TRUE(unknown.GetTypeID().IsEmpty());
	EXPECT_FALSE(unknown.IsValid());
}

TEST_F(ElementRoveTest, EqualityByGuidResolvedOnBothSides)
{
	const Int32 index = AddToPlan(5, First);
	const Int32 otherIndex = AddToPlan(5, Second);
	// One link knows only its index and the other only its GUID, so comparing them needs the
	// missing GUID from the host, whichever side it is on.
	const ElementRove byIndex(index, element_id(5), Plan());
	ElementRove byGuid;
	byGuid.SetGuid(First, Plan());
	EXPECT_TRUE(byIndex == byGuid);
	EXPECT_TRUE(byGuid == byIndex);
	// Indices 3 and 8 differ, but once both GUIDs are known they alone decide.
	EXPECT_TRUE(ElementRove(First, 3, element_id(5), 0, Plan()) == ElementRove(First, 8, element_id(5), 0, Plan()))
		<< "one GUID, other indices";
	EXPECT_FALSE(ElementRove(otherIndex, element_id(5), Plan()) == byGuid);
	EXPECT_FALSE(byGuid == ElementRove(otherIndex, element_id(5), Plan()));
}

TEST_F(ElementRoveTest, EqualityWithoutGuids)
{
	// With the project closed no GUID can be fetched, so equality falls back to type, index and
	// database.
	SetProjectOpen(false);
	Project* project = theHost.GetProject();
	// Variation 0 matches any other, so 0 against 7 is equal, while 3 against 7 is not. Databases
	// count down to their last number, as (3, 2, 3) against (3, 2, 4) shows.
	const struct {
		ElementRove a, b;
		bool equal;
	} cases[] = {
		{ElementRove(3, element_id(5, 0), Plan()), ElementRove(3, element_id(5, 7), Plan()), true},
		{ElementRove(3, element_id(5, 3), Plan()), ElementRove(3, element_id(5, 7), Plan()), false},
		{ElementRove(3, element_id(5), Plan()), ElementRove(4, element_id(5), Plan()), false},
		{ElementRove(3, element_id(5), project->GetDatabase(3, 2, 3)),
		 ElementRove(3, element_id(5), project->GetDatabase(3, 2, 4)), false},
		{ElementRove(3, element_id(5), nullptr), ElementRove(3, element_id(5), nullptr), true},
	};
	for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
		EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << i;
		EXPECT_EQ(cases[i].b == cases[i].a, cases[i].equal) << i;
	}
	ElementRove proxied(3, element_id(5), Plan());
	proxied.MarkAsProxy(project->GetDatabase(2, 1, 1));
	EXPECT_FALSE(proxied == ElementRove(3, element_id(5), Plan())) << "owner fields differ";
}

TEST_F(ElementRoveTest, OrderIsByTypeThenUnsignedIndexIgnoringVariation)
{
	SetProjectOpen(false);
	std::vector<ElementRove> links = {
		ElementRove(3, element_id(5, 3), nullptr), ElementRove(1, element_id(5, 7), nullptr),
		ElementRove(2, element_id(5, 0), nullptr), ElementRove(-1, element_id(5, 1), nullptr),
		ElementRove(9, element_id(4, 2), nullptr)};
	// std::sort needs a strict weak order, so no link may precede itself, and a < b with b < c
	// must give a < c. The list mixes variations to show that they do not disturb this.
	for (const ElementRove& a : links) {
		EXPECT_FALSE(a < a);
		for (const ElementRove& b : links) {
			for (const ElementRove& c : links) {
				if (a < b && b < c) {
					EXPECT_TRUE(a < c);
				}
			}
		}
	}
	std::sort(links.begin(), links.end());
	// Index 9 leads because its type 4 is below 5. Among type 5 the index counts as unsigned, so
	// -1 is the largest value and comes last.
	const Int32 expected[] = {9, 1, 2, 3, -1};
	for (std::size_t i = 0; i < links.size(); ++i)
		EXPECT_EQ(links[i].GetIndex(), expected[i]) << i;
	EXPECT_TRUE(links[1] > links[0]);
}

TEST_F(ElementRoveTest, RecordsAndAssignments)
{
	SetProjectOpen(false);
	ElementHeadRecord head{};
	head.typeID = 6;
	head.variation = 0x33u;
	head.index = 12;
	std::memcpy(head.guid, static_cast<const void*>(&Second), 16);

	ElementRove link(2, element_id(5, 4), Plan());
	link.MarkAsProxy(theHost.GetProject()->GetDatabase(2, 1, 1));
	// Type, variation, index and GUID are taken from the record, and the proxy fields survive.
	// ResetFromHead below takes the same record but also clears the owner, both databases and the
	// node.
	link.AssignHead(head);
	EXPECT_EQ(link.GetTypeID(), element_id(6));
	EXPECT_EQ(link.GetVariation(), 0x33u);
	EXPECT_EQ(link.GetIndex(), 12);
	EXPECT_EQ(link.GetGuid(), Second);
	EXPECT_EQ(link.GetOwnerType(), element_id(29)) << "the rest stays";

	link.ResetFromHead(head);
	EXPECT_TRUE(link.GetOwnerType().IsEmpty());
	EXPECT_TRUE(link.GetDatabase().IsNone());
	EXPECT_TRUE(link.GetOwnerDatabase().IsNone());
	EXPECT_EQ(link.GetSubIndex(), 0);

	ElementHeadRecord record;
	// The filler reveals which fields GetElemHeadPart leaves alone.
	std::memset(&record, 0xAB, sizeof record);
	link.GetElemHeadPart(record);
	EXPECT_EQ(record.typeID, 6);
	EXPECT_EQ(record.variation, 0x33u);
	EXPECT_EQ(record.index, 12);
	EXPECT_EQ(GuidOf(record.guid), Second);
	EXPECT_EQ(record.drawOrder, 0xABu) << "only the head part is written";

	ElementRove copy(4, element_id(9), nullptr);
	// Index, GUID and database are taken over, but the type stays 9, so the copy may describe a
	// different type than its source.
	copy.CopyIdentity(ElementRove(First, 7, element_id(5), 0, Plan()));
	EXPECT_EQ(copy.GetIndex(), 7);
	EXPECT_EQ(copy.GetGuid(), First);
	EXPECT_EQ(copy.GetTypeID(), element_id(9));
	EXPECT_TRUE(copy.GetDatabase() == DatabaseRef(1, 0, 0));

	// Both an index and a type are needed: index 0 or an empty type makes the link invalid.
	EXPECT_FALSE(ElementRove(0, element_id(5), nullptr).IsValid());
	EXPECT_FALSE(ElementRove(4, element_id(), nullptr).IsValid());
}

TEST_F(ElementRoveTest, BodyLinks)
{
	SetProjectOpen(false);
	const ElementRove element(3, element_id(7), Plan());
	Element3DRove body(element, 11, 2);
	EXPECT_EQ(body.GetAuxNumber(), 11u);
	EXPECT_EQ(body.GetBodyNumber(), 2u);
	EXPECT_TRUE(body == Element3DRove(element, 12, 2)) << "the auxiliary number takes no part";
	EXPECT_FALSE(body == Element3DRove(element, 11, 3));
	// An address can also be passed as the auxiliary number, so that number must be as wide as a
	// pointer.
	const std::uintptr_t owner = reinterpret_cast<std::uintptr_t>(&element);
	EXPECT_EQ(Element3DRove(element, owner, 2).GetAuxNumber(), owner) << "an owner's address is kept whole";
	Element3DRove other(5, 6);
	// Assignment takes the element and the body number 2, but the auxiliary number remains 6, the
	// target's own.
	other = body;
	EXPECT_EQ(other.GetBodyNumber(), 2u);
	EXPECT_EQ(other.GetAuxNumber(), 6u);
	EXPECT_EQ(other.GetIndex(), 3);
	// The clone is a plain element link without body data, and the caller owns it.
	std::unique_ptr<ElementRove> clone(body.Clone());
	EXPECT_EQ(dynamic_cast<Element3DRove*>(clone.get()), nullptr);
	EXPECT_TRUE(*clone == element);
}

// A library whose part lookup answers as told.
class LookupLibrary : public Library {
public:
	LookupLibrary(Int32 index, UInt32 type) : Library(nullptr, 0), index(index), type(type) {}
	// The name is ignored and the type is written on each call, even when it is 0, which
	// ComponentLinks uses to imitate a lookup that gives no type.
	Int32 FindPartByFileName(const String&, UInt32& typeID) override
	{
		typeID = type;
		return index;
	}
	Int32 index;
	UInt32 type;
};

TEST_F(ElementRoveTest, ComponentLinks)
{
	Library* projectLibrary = theHost.GetLibrary();
	// With an index of 0 there is no part, so no library is attached; with index 3 the missing
	// library defaults to the project's.
	EXPECT_EQ(ComponentRove(ComponentId{4, 0}, nullptr).GetLibrary(), nullptr);
	EXPECT_EQ(ComponentRove(ComponentId{4, 3}, nullptr).GetLibrary(), projectLibrary);
	// The order differs from ComponentId: here the index 3 comes first and the type 4 second. A
	// type of 0 makes the link invalid.
	EXPECT_EQ(ComponentRove(3, 4, nullptr).GetLibrary(), projectLibrary);
	EXPECT_TRUE(ComponentRove(3, 4, nullptr).IsValid());
	EXPECT_FALSE(ComponentRove(3, 0, nullptr).IsValid());

	// A type found by the lookup replaces the given one, 9 instead of 4; a found type of 0 keeps
	// the 4.
	LookupLibrary finds(8, 9), findsNoType(8, 0);
	const ComponentRove replaced(String("part"), 4, &finds);
	EXPECT_EQ(replaced.GetIndex(), 8);
	EXPECT_EQ(replaced.GetTypeID(), 9u);
	const ComponentRove kept(String("part"), 4, &findsNoType);
	EXPECT_EQ(kept.GetTypeID(), 4u);
	const ComponentRove none(String("part"), 4, nullptr);
	EXPECT_EQ(none.GetLibrary(), projectLibrary);
	EXPECT_EQ(none.GetIndex(), 0);

	// It gives the same answers as the first library, so index and type agree and only the
	// library's identity can make the links differ.
	LookupLibrary other(8, 9);
	EXPECT_FALSE(ComponentRove(String("part"), 4, &other) == replaced) << "another library object";
	EXPECT_TRUE(ComponentRove(replaced) == replaced);

	ComponentRove assigned(replaced);
	// Type 2 and index 5. Unlike construction from an id, assignment leaves the library null even
	// though the index is set.
	assigned = ComponentId{2, 5};
	EXPECT_EQ(assigned.GetLibrary(), nullptr);
	EXPECT_EQ(assigned.GetIndex(), 5);
	// The reference makes this a self-assignment in which index and type must survive.
	ComponentRove& self = assigned;
	assigned = self;
	EXPECT_EQ(assigned.GetIndex(), 5);
	EXPECT_EQ(assigned.GetTypeID(), 2u);
}

}  // namespace

}  // namespace element_rove_test
}  // namespace
