// Walls, their windows and doors, columns and beams over the stand-in host reading a project
// file: relations and outline from the wall relation data, host quantities at their offsets,
// joinery lists and their shift, Refresh, and where an opening sits in its wall.
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/elements/ifc/IFCData.h"
#include "framework/elements/ifc/IFCProperty.h"
#include "framework/elements/openings/Door.h"
#include "framework/elements/openings/Joinery.h"
#include "framework/elements/openings/Window.h"
#include "framework/elements/structure/Beam.h"
#include "framework/elements/structure/Column.h"
#include "framework/elements/structure/Wall.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElemRefList.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/WallRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/api/JoineryRecords.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace wall_project_test {

using namespace morvanix;

namespace {

constexpr double Pi = 3.14159265358979323846;

// The window and door factories, refusing the GUIDs named unwanted (a joinery whose wrapper cannot
// be had) and making a plain element of those named plain.
struct JoineryFilter {
	// Serves the registrations of both windows and doors. The unwanted set is asked first, so a
	// GUID in both sets gives nullptr. Past the plain set it tries Window::Create and, when that
	// yields nothing, hands back whatever Door::Create answers, null included.
	static Element* Create(const ElementRecord& record, const ElementRove& rove)
	{
		GS::Guid guid;
		// The record's GUID is copied byte for byte into a GS::Guid, the key type of both sets.
		std::memcpy(static_cast<void*>(&guid), record.head.guid, sizeof guid);
		if (Unwanted().count(guid) != 0)
			return nullptr;
		// Only window and door records are turned into plain elements; a named GUID on a record of
		// another kind goes on to the factories below.
		if (Plain().count(guid) != 0 && (record.head.typeID == Window::TypeID || record.head.typeID == Door::TypeID))
			return new modeltest::PlainElement(record, rove);
		if (Element* window = Window::Create(record, rove))
			return window;
		return Door::Create(record, rove);
	}
	// The creator is registered as a plain function without room for state, so both sets are
	// function-local statics. They outlive a single test, which is why the fixture's constructor
	// empties them.
	static std::set<GS::Guid>& Unwanted()
	{
		static std::set<GS::Guid> guids;
		return guids;
	}
	static std::set<GS::Guid>& Plain()
	{
		static std::set<GS::Guid> guids;
		return guids;
	}
};

// A name after @ becomes the element's GUID through sim::NameGuid, which is how Find and Held
// reach it. Only w1 has an outline, a 6 by 0.3 rectangle with a hole of 1 by 0.1, and only w1 has
// joins lines. It owns n1, n2 and d1, while d2 belongs to w2. The expected numbers in the tests
// are worked out from these lines, so a change here moves them.
const char* const Project =
	"storey 0 level=0 name=\"Ground\" current\n"
	"storey 1 level=3 name=\"First\"\n"
	"toplevel 6\n"
	"defaults wall thickness=0.25 height=2.7\n"
	"defaults column width=0.45\n"
	"defaults beam height=0.35\n"
	"plan current window\n"
	"  wall @w1 begin=0,0 end=6,0 thickness=0.3 height=3 referenceLine=1 id=\"W1\"\n"
	"    polygon 0,-0.15 6,-0.15 6,0.15 0,0.15\n"
	"    polygon 1,-0.05 2,-0.05 2,0.05 1,0.05\n"
	"    joins @w2 list=1 flag=1\n"
	"    joins @w3 list=1\n"
	"    joins @w4 list=2\n"
	"    joins @w2 list=3 flag=1\n"
	"    joins @w3 list=4\n"
	"    joins @w4 list=5 flag=1\n"
	"  wall @w2 begin=6,0 end=6,4 thickness=0.3 height=3\n"
	"  wall @w3 begin=0,0 end=0,4 thickness=0.3 height=3\n"
	"  wall @w4 begin=0,4 end=6,4 thickness=0.3 height=3\n"
	"  window @n1 owner=@w1 position=2 width=0.9 height=1.2 lower=0.9\n"
	"  window @n2 owner=@w1 position=3.5 width=0.9 height=1.2 lower=0.9\n"
	"  door @d1 owner=@w1 position=5 width=1 height=2.1\n"
	"  door @d2 owner=@w2 position=1 width=1 height=2.1\n"
	"  column @c1 at=8,0 width=0.6 depth=0.6 height=3 circular\n"
	"  beam @b1 begin=0,0 end=3,4 height=0.4 bottom=2.6 materials=1,2,3,4,5\n"
	"model\n"
	"ifc @w1 property set=\"Pset_WallCommon\" name=\"IsExternal\" single IfcBoolean \"true\"\n"
	"ifc @c1 attribute name=\"Tag\" type=\"IfcIdentifier\" value=\"C-1\"\n";

class WallProjectTest : public modeltest::ElementFixture {
protected:
	WallProjectTest()
	{
		// Creators are registered through static calls and can outlast a fixture, so the old ones
		// are released before the core ones and this project's kinds are added.
		Drawing::ReleaseCreators();
		Drawing::RegisterCoreCreators();
		// The project's kinds; windows and doors through the filter alone, so that it can refuse.
		Drawing::RegisterCreator(&Wall::Create, false, element_id(Wall::TypeID));
		Drawing::RegisterCreator(&Column::Create, false, element_id(Column::TypeID));
		Drawing::RegisterCreator(&Beam::Create, false, element_id(Beam::TypeID));
		Drawing::RegisterCreator(&JoineryFilter::Create, false, element_id(Window::TypeID));
		Drawing::RegisterCreator(&JoineryFilter::Create, false, element_id(Door::TypeID));
		// Names left by an earlier test would otherwise refuse or flatten the same joinery here,
		// since equal names give equal GUIDs.
		JoineryFilter::Unwanted().clear();
		JoineryFilter::Plain().clear();
		std::string error;
		// GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
		// so a project that does not parse is reported with its error text and the test body still
		// runs.
		EXPECT_TRUE(sim::ReadProjectFile(Project, host_.Store(), error)) << error;
	}
	// IFC data cached for this test's GUIDs must not answer for the next test, whose elements
	// carry the same ones.
	~WallProjectTest() override { IFCData::ClearCaches(); }

	// Looks the element up in the plan and returns it as a Wrapper owned by the caller. The result
	// is empty when nothing is found or the element is of another class; in the second case found
	// still owns the element and deletes it. Only after a successful cast is ownership passed on,
	// so the object never has two owners. Each call makes a new wrapper from the host's present
	// state.
	template <class Wrapper>
	std::unique_ptr<Wrapper> Find(const char* name)
	{
		std::unique_ptr<Element> found(Plan()->FindElement(ElementRove(sim::NameGuid(name), Plan())));
		Wrapper* wrapper = dynamic_cast<Wrapper*>(found.get());
		if (wrapper != nullptr)
			found.release();
		return std::unique_ptr<Wrapper>(wrapper);
	}
	// Gives the stored element itself, so a write through it is what the host reports from then
	// on. The lookup result is dereferenced unchecked: the name must be one of Project's.
	sim::HostElement& Held(const char* name) { return *Elements().Find(PlanDatabase, sim::NameGuid(name)); }
	// Counts the log lines that are the entry alone or the entry followed by a space and its
	// arguments. The space keeps a longer entry name with the same beginning from being counted.
	Int64 Calls(const std::string& entry) const
	{
		Int64 count = 0;
		for (const std::string& line : host_.CallLog())
			count += line == entry || line.rfind(entry + " ", 0) == 0 ? 1 : 0;
		return count;
	}
	// Writes one double into the host's raw quantity block. The block only ever grows, padded with
	// zeros, so values set earlier stay. The bytes are copied because a character buffer promises
	// no alignment for a double at the given offset.
	void SetQuantity(const char* name, std::size_t offset, double value)
	{
		std::string& bytes = Held(name).quantities;
		bytes.resize(std::max(bytes.size(), offset + sizeof value), '\0');
		std::memcpy(&bytes[offset], &value, sizeof value);
	}
	// Reads the position from the host's record and not from a wrapper, which proves that a shift
	// was written back. The record is reinterpreted, so the name must be that of a window or a
	// door.
	double Position(const char* name)
	{
		return reinterpret_cast<const JoineryElementRecord&>(Held(name).record).position;
	}
};

TEST_F(WallProjectTest, RelationsComeListByListEachReversedWithTheirJoints)
{
	std::unique_ptr<Wall> wall = Find<Wall>("w1");
	ASSERT_NE(wall, nullptr);
	ASSERT_EQ(wall->GetRelationCount(), 6);
	// Joint 2 stands for the beginning, 8 for the end and 4 for along the wall. List 1 fixes this
	// wall's joint at 2 and list 2 at 8, the flag choosing the other's: 2 when set, 8 when not.
	// List 3 turns this round, so w2 with its flag set gives 2 and 4. List 4 puts w3 along this
	// wall, 4 and 8; list 5 gives 4 on both sides although w4's flag is set. Only list 1 has two
	// entries, so only there does the reversal show.
	const struct {
		const char* other;
		UInt32 thisJoint;
		UInt32 otherJoint;
	} expected[] = {
		{"w3", 2, 8},  // list 1 in reverse: w3 (flag 0: the other's end), then w2 (its beginning)
		{"w2", 2, 2},
		{"w4", 8, 8},
		{"w2", 2, 4},  // list 3: this joint by the flag, along the other
		{"w3", 4, 8},
		{"w4", 4, 4},
	};
	for (std::size_t i = 0; i < 6; ++i) {
		SCOPED_TRACE(i);
		const Wall::Relation* relation = wall->GetRelation(static_cast<Int32>(i));
		ASSERT_NE(relation, nullptr);
		// GetGuid is not a const method while the relation is handed out as const, hence the cast.
		EXPECT_EQ(const_cast<ElementRove&>(relation->other).GetGuid(), sim::NameGuid(expected[i].other));
		EXPECT_EQ(relation->thisJoint, expected[i].thisJoint);
		EXPECT_EQ(relation->otherJoint, expected[i].otherJoint);
	}
	// Read once; outside the list either way throws.
	EXPECT_EQ(Calls("GetWallRelation"), 1);
	EXPECT_THROW(wall->GetRelation(6), std::out_of_range);
	EXPECT_THROW(wall->GetRelation(-1), std::out_of_range);
	// GetWall makes a new wrapper that the caller must delete. Relation 0 is w3, which begins at
	// (0, 0).
	std::unique_ptr<Wall> other(wall->GetRelation(0)->GetWall());
	ASSERT_NE(other, nullptr);
	EXPECT_DOUBLE_EQ(other->GetReferencePoint().GetX(), 0.0);

	// Without connections: none, and the host is asked each time.
	std::unique_ptr<Wall> lone = Find<Wall>("w2");
	// The count and the lookup each cause one host call, which makes two: an empty list is not
	// remembered as read. It also answers nullptr for index 0, where a filled list throws for an
	// index outside it.
	const Int64 before = Calls("GetWallRelation");
	EXPECT_EQ(lone->GetRelationCount(), 0);
	EXPECT_EQ(lone->GetRelation(0), nullptr);
	EXPECT_EQ(Calls("GetWallRelation"), before + 2);

	// A failing host: no relations, false.
	char text[GS::Guid::TextLength + 1];
	// The failure is keyed by the entry name and the GUID text, so only calls for w4 fail. The
	// buffer has one character more than the text for its terminator.
	host_.Store().Services().FailCall("GetWallRelation " + std::string(sim::NameGuid("w4").ConvertToString(text)),
									  HostErrMissing);
	std::unique_ptr<Wall> failing = Find<Wall>("w4");
	EXPECT_FALSE(failing->GetRelations());
	EXPECT_EQ(failing->GetRelationCount(), 0);
	EXPECT_EQ(failing->GetPolygon(), nullptr);
}

// A host whose counts claim more than its handles hold: one connection and two coordinates.
GSErrCode OverCounted(GS::Guid, Int32, WallRelationRecord* record)
{
	// Clearing the whole record leaves the other lists with null handles and zero counts, so the
	// reader meets just the two mismatches set below.
	std::memset(record, 0, sizeof *record);
	WallConnectionRecord entry{};
	const GS::Guid other = sim::NameGuid("w2");
	std::memcpy(entry.guid, &other, sizeof entry.guid);
	// BMPtrToHandle allocates a handle of exactly the given size and copies into it, so this
	// list's handle holds one connection while its count says 40.
	BMPtrToHandle(reinterpret_cast<GSConstPtr>(&entry), &record->lists[0], sizeof entry);
	record->listCounts[0] = 40;
	const PolygonCoordRecord coordinates[2] = {{0.0, 0.0}, {1.0, 1.0}};
	BMPtrToHandle(reinterpret_cast<GSConstPtr>(coordinates), &record->coordinates, sizeof coordinates);
	// The contour's end, index 1, lies within the two coordinates; it is the coordinate count of
	// 50 that goes past its handle.
	const Int32 ends[2] = {0, 1};
	BMPtrToHandle(reinterpret_cast<GSConstPtr>(ends), &record->contourEnds, sizeof ends);
	record->coordinateCount = 50;
	record->contourCount = 1;
	// Success is reported on purpose: the reader has to notice the mismatch from the handle sizes,
	// with no error code to warn it.
	return NoError;
}

TEST_F(WallProjectTest, RelationDataIsReadOnlyWithinItsHandles)
{
	// The table entry is replaced before the wrapper is made, so w1's relations and outline come
	// from OverCounted and not from Project.
	host_.Table().GetWallRelation = &OverCounted;
	std::unique_ptr<Wall> wall = Find<Wall>("w1");
	EXPECT_FALSE(wall->GetRelations()) << "a count past its handle";
	ASSERT_EQ(wall->GetRelationCount(), 1) << "what the handle held is kept";
	EXPECT_EQ(const_cast<ElementRove&>(wall->GetRelation(0)->other).GetGuid(), sim::NameGuid("w2"));
	// Lists and outline are judged apart. The one whole connection is kept, but an outline with 50
	// claimed coordinates and two held is dropped entirely, and its holes with it.
	EXPECT_EQ(wall->GetPolygon(), nullptr);
	EXPECT_EQ(wall->GetHoleCount(), 0);
}

TEST_F(WallProjectTest, OutlineWithAHoleFromTheRelationDataOnly)
{
	std::unique_ptr<Wall> wall = Find<Wall>("w1");
	EXPECT_EQ(wall->GetHoleCount(), 1);
	// This is the perimeter of the hole, which is 1 long and 0.1 wide: 2 * (1 + 0.1) = 2.2.
	EXPECT_NEAR(wall->GetMeasure24(), 2.2, 1e-9);
	std::unique_ptr<CadPolygon> outline(wall->GetPolygon());
	ASSERT_NE(outline, nullptr);
	// The hole is taken off the outline: 1.8 - 0.1 = 1.7.
	EXPECT_NEAR(outline->GetArea(true, false), 6 * 0.3 - 0.1, 1e-9);
	// Read once for the wrapper, with the relation data freed (the fixture counts live handles).
	const Int64 reads = Calls("GetWallRelation");
	EXPECT_EQ(wall->GetHoleCount(), 1);
	EXPECT_EQ(Calls("GetWallRelation"), reads);
	// Equal counts show that each relation record obtained was also given back.
	EXPECT_EQ(Calls("FreeWallRelation"), reads);

	// A wall without an outline: none; its memo's polygon fields are never read as one.
	sim::HostElement& held = Held("w2");
	// Plants w1's outline in w2's memo before the wrapper is made, so a reader that fell back on
	// the memo would report a polygon and one hole here.
	held.memo = Held("w1").outline;
	std::unique_ptr<Wall> bare = Find<Wall>("w2");
	EXPECT_EQ(bare->GetPolygon(), nullptr);
	EXPECT_EQ(bare->GetHoleCount(), 0);
	EXPECT_EQ(bare->GetMeasure24(), 0.0);
}

TEST_F(WallProjectTest, EachQuantityReadsItsOwnOffset)
{
	std::unique_ptr<Wall> wall = Find<Wall>("w1");
	// Slots 91 to 93 share the offsets of 13 to 15, as a second set of getters over the same
	// values. The other offsets are distinct.
	const struct {
		const char* slot;
		std::size_t offset;
		std::function<double()> get;
	} cases[] = {
		{"13", 48, [&] { return wall->GetMeasure13(); }},   {"14", 56, [&] { return wall->GetMeasure14(); }},
		{"15", 64, [&] { return wall->GetMeasure15(); }},   {"17", 0, [&] { return wall->GetMeasure17(); }},
		{"18", 224, [&] { return wall->GetMeasure18(); }},  {"19", 152, [&] { return wall->GetMeasure19(); }},
		{"20", 160, [&] { return wall->GetMeasure20(); }},  {"22", 112, [&] { return wall->GetMeasure22(); }},
		{"23", 248, [&] { return wall->GetMeasure23(); }},  {"91", 48, [&] { return wall->GetQuantity13Again(); }},
		{"92", 56, [&] { return wall->GetQuantity14Again(); }}, {"93", 64, [&] { return wall->GetQuantity15Again(); }},
		{"94", 232, [&] { return wall->GetQuantity94(); }}, {"95", 240, [&] { return wall->GetQuantity95(); }},
		{"96", 272, [&] { return wall->GetQuantity96(); }}, {"97", 280, [&] { return wall->GetQuantity97(); }},
		{"98", 200, [&] { return wall->GetQuantity98(); }}, {"99", 104, [&] { return wall->GetQuantity99(); }},
		{"100", 144, [&] { return wall->GetQuantity100(); }}, {"101", 96, [&] { return wall->GetQuantity101(); }},
	};
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.slot);
		// The block starts as 1160 zero bytes, room for 145 doubles, so a getter that read another
		// offset would return 0 instead of 7.25. One wrapper serves every case, which works only
		// because the getters ask the host anew.
		Held("w1").quantities.assign(1160, '\0');
		SetQuantity("w1", entry.offset, 7.25);
		EXPECT_EQ(entry.get(), 7.25);
		// Every other offset set and this one clear: 0, so no getter reads a neighbour.
		for (std::size_t at = 0; at + 8 <= 1160; at += 8)
			SetQuantity("w1", at, at == entry.offset ? 0.0 : 1.0);
		EXPECT_EQ(entry.get(), 0.0);
	}
	Held("w1").quantities.assign(1160, '\0');
	const Int32 joints = 2;
	// This quantity is a 32-bit integer, so its four bytes are written directly; SetQuantity would
	// store a double there.
	std::memcpy(&Held("w1").quantities[128], &joints, sizeof joints);
	EXPECT_EQ(wall->GetQuantity102(), 2);

	// A column: 14, 15 and 85 are 13; 17 sums 16 and 24 in one query.
	std::unique_ptr<Column> column = Find<Column>("c1");
	ASSERT_NE(column, nullptr);
	SetQuantity("c1", 8, 1.5);
	SetQuantity("c1", 16, 2.0);
	SetQuantity("c1", 24, 0.25);
	EXPECT_EQ(column->GetMeasure13(), 1.5);
	EXPECT_EQ(column->GetMeasure14(), 1.5);
	EXPECT_EQ(column->GetMeasure15(), 1.5);
	EXPECT_EQ(column->GetQuantity13Again(), 1.5);
	// Two separate queries for 2.0 and 0.25 would give the same sum but raise the count by 2.
	const Int64 before = Calls("GetElementQuantities");
	EXPECT_EQ(column->GetMeasure17(), 2.25);
	EXPECT_EQ(Calls("GetElementQuantities"), before + 1);
}

TEST_F(WallProjectTest, JoineryListsAndTheirShift)
{
	std::unique_ptr<Wall> wall = Find<Wall>("w1");
	// The A list holds the windows n1 and n2, the B list the door d1. Door d2 is left out because
	// w2 owns it.
	EXPECT_EQ(wall->CountJoineryA(), 2);
	EXPECT_EQ(wall->CountJoineryB(), 1);
	ElemRefList doors;
	wall->GetJoineryB(doors);
	ASSERT_EQ(doors.GetCount(), 1u);
	EXPECT_EQ(doors[0]->GetGuid(), sim::NameGuid("d1"));

	// The positions 2, 3.5 and 5 each gain 0.5. All these values are exact in binary, so they can
	// be compared without a tolerance.
	EXPECT_TRUE(wall->ShiftJoinery(0.5));
	EXPECT_EQ(Position("n1"), 2.5);
	EXPECT_EQ(Position("n2"), 4.0);
	EXPECT_EQ(Position("d1"), 5.5);
	EXPECT_EQ(Position("d2"), 1.0);  // another wall's

	// One that cannot be had: the rest still move, and the answer tells.
	JoineryFilter::Unwanted().insert(sim::NameGuid("n2"));
	EXPECT_FALSE(wall->ShiftJoinery(0.5));
	EXPECT_EQ(Position("n1"), 3.0);
	EXPECT_EQ(Position("n2"), 4.0);
	EXPECT_EQ(Position("d1"), 6.0);
	// One that is not joinery is passed over.
	JoineryFilter::Unwanted().clear();
	// Both windows end at 3.0 for different reasons: the plain n1 stays where it was, while n2
	// moves back from 4.0. Passing over an element does not turn the answer to false, unlike one
	// that cannot be had.
	JoineryFilter::Plain().insert(sim::NameGuid("n1"));
	EXPECT_TRUE(wall->ShiftJoinery(-1.0));
	EXPECT_EQ(Position("n1"), 3.0);
	EXPECT_EQ(Position("n2"), 3.0);
	EXPECT_EQ(Position("d1"), 5.0);
}

TEST_F(WallProjectTest, RefreshTakesTheHostRecordOnlyWhenItCanBeRead)
{
	std::unique_ptr<Wall> wall = Find<Wall>("w1");
	ASSERT_EQ(wall->GetRelationCount(), 6);
	// Changed behind the wrapper's back, so only a Refresh that really reads the host can bring
	// 0.45 in.
	reinterpret_cast<WallElementRecord&>(Held("w1").record).thickness = 0.45;
	ASSERT_TRUE(wall->Refresh());
	EXPECT_EQ(wall->GetThickness(), 0.45);
	EXPECT_EQ(wall->GetHostRecord().head.memoFlag, 1);
	// The relations are read again.
	const Int64 reads = Calls("GetWallRelation");
	// Refresh drops the relations read earlier, since the host may have changed them too; the next
	// request costs exactly one more call.
	EXPECT_EQ(wall->GetRelationCount(), 6);
	EXPECT_EQ(Calls("GetWallRelation"), reads + 1);

	reinterpret_cast<WallElementRecord&>(Held("w1").record).thickness = 0.6;
	// The host now holds 0.6 but the read fails, so Refresh must answer false and leave the
	// earlier record, thickness and ID included, untouched.
	host_.Store().Services().FailCall("GetElementWithMemo 1 1", HostErrMissing);
	EXPECT_FALSE(wall->Refresh());
	EXPECT_EQ(wall->GetThickness(), 0.45);
	EXPECT_STREQ(wall->GetID().CStr(), "W1");

	// Beams and columns alike.
	std::unique_ptr<Beam> beam = Find<Beam>("b1");
	std::unique_ptr<Column> column = Find<Column>("c1");
	reinterpret_cast<BeamElementRecord&>(Held("b1").record).height = 0.5;
	reinterpret_cast<ColumnElementRecord&>(Held("c1").record).width = 0.7;
	EXPECT_TRUE(beam->Refresh());
	EXPECT_TRUE(column->Refresh());
	EXPECT_EQ(beam->GetHeight(), 0.5);
	EXPECT_EQ(column->GetWidth(), 0.7);
	// Set up only after the successful beam refresh above. The beam then keeps 0.5 although the
	// host already says 0.8.
	host_.Store().Services().FailCall("GetElementWithMemo 3 1", HostErrMissing);
	reinterpret_cast<BeamElementRecord&>(Held("b1").record).height = 0.8;
	EXPECT_FALSE(beam->Refresh());
	EXPECT_EQ(beam->GetHeight(), 0.5);
}

TEST_F(WallProjectTest, AnOpeningSitsOnItsStretchOfTheWall)
{
	std::unique_ptr<Joinery> window = Find<Joinery>("n1");
	ASSERT_NE(window, nullptr);
	// Only a placeholder that GetWallEdge fills in.
	PolyEdge edge{CadPoint(), PolyPoint()};
	double thickness = 0.0;
	ASSERT_TRUE(window->GetWallEdge(edge, thickness));
	EXPECT_EQ(thickness, 0.3);
	// The position marks the middle of the opening: 2 - 0.45 = 1.55 and 2 + 0.45 = 2.45. The
	// height of the edge is the window's lower value, 0.9.
	EXPECT_NEAR(edge.Start().GetX(), 1.55, 1e-9);
	EXPECT_NEAR(edge.End().GetX(), 2.45, 1e-9);
	EXPECT_NEAR(edge.Start().GetZ(), 0.9, 1e-9);
	const CadPoint point = window->GetReferencePoint();
	EXPECT_NEAR(point.GetX(), 1.55, 1e-9);
	// The reference point lies on a face of the wall, half of 0.3 from its axis; which face is
	// left open.
	EXPECT_NEAR(std::fabs(point.GetY()), 0.15, 1e-9);
	EXPECT_NEAR(window->GetBottomLevel(true), 0.9, 1e-9);

	// No owner wall: the origin, and the storey's level only when absolute.
	JoineryElementRecord& held = reinterpret_cast<JoineryElementRecord&>(Held("n2").record);
	// An all-zero GUID means no owner. The record is changed before Find, because the wrapper
	// takes over the owner when it is made.
	std::memset(held.owner, 0, sizeof held.owner);
	held.head.storey = 1;
	std::unique_ptr<Joinery> loose = Find<Joinery>("n2");
	EXPECT_FALSE(loose->GetWallEdge(edge, thickness));
	EXPECT_EQ(loose->GetReferencePoint().GetX(), 0.0);
	EXPECT_EQ(loose->GetBottomLevel(false), 0.9);
	// Storey 1 lies at 3, so the absolute level is 3 + 0.9. For n1 on storey 0 the two levels are
	// the same.
	EXPECT_EQ(loose->GetBottomLevel(true), 3.9);

	// An ID of 20 characters keeps its first 15 bytes.
	window->SetID(String("ABCDEFGHIJKLMNOPQRST"));
	EXPECT_STREQ(window->GetID().CStr(), "ABCDEFGHIJKLMNO");
}

TEST_F(WallProjectTest, AnOpeningInACurvedWallFollowsItsArc)
{
	// A half circle of radius 3 about (3, 0), the window a quarter of the way along.
	WallElementRecord& wall = reinterpret_cast<WallElementRecord&>(Held("w1").record);
	// With ends 6 apart, an angle of Pi makes that distance the diameter, hence the radius of 3
	// and the centre midway between them.
	wall.arcAngle = Pi;
	const double radius = 3.0;
	JoineryElementRecord& held = reinterpret_cast<JoineryElementRecord&>(Held("n1").record);
	// In a curved wall the position is a length along the arc, here the radius times a quarter
	// turn, about 4.712.
	held.position = radius * Pi / 2.0;
	held.opening.width = 1.0;
	// The angle under which a chord of the opening's width, 1, is seen at radius 3: half the width
	// over the radius gives asin(1/6), twice that is about 0.335.
	const double plain = 2.0 * std::asin(1.0 / 6.0);
	// At location 1 flag D must make no difference. At location 0 all four combinations of D and F
	// are tried, as only their being equal or not matters.
	const struct {
		Int32 location;
		bool d;
		bool f;
	} cases[] = {{1, false, false}, {1, true, false}, {0, false, false}, {0, true, true}, {0, true, false}, {0, false, true}};
	for (const auto& entry : cases) {
		SCOPED_TRACE(std::to_string(entry.location) + (entry.d ? " D" : "") + (entry.f ? " F" : ""));
		// The host records must be complete before Find below, so every case writes them first and
		// then makes a wrapper of its own.
		wall.referenceLine = entry.location;
		held.opening.flagD = entry.d ? 1 : 0;
		held.opening.flagF = entry.f ? 1 : 0;
		std::unique_ptr<Joinery> window = Find<Joinery>("n1");
		PolyEdge edge{CadPoint(), PolyPoint()};
		double thickness = 0.0;
		ASSERT_TRUE(window->GetWallEdge(edge, thickness));
		// Distances are taken from the arc's centre (3, 0). Equal ones at both ends mean the edge
		// lies on a circle concentric with the wall.
		const double startRadius = std::hypot(edge.Start().GetX() - 3.0, edge.Start().GetY());
		const double endRadius = std::hypot(edge.End().GetX() - 3.0, edge.End().GetY());
		EXPECT_NEAR(endRadius, startRadius, 1e-9);
		if (entry.location == 1) {
			// On the reference line's own radius.
			EXPECT_NEAR(startRadius, radius, 1e-9);
			EXPECT_NEAR(edge.End().GetAngle(), plain, 1e-9);
			continue;
		}
		// Half a thickness off the reference radius whatever the flags; flags D and F alike work
		// the half angle out on the radius moved by the whole thickness.
		EXPECT_NEAR(std::fabs(startRadius - radius), 0.15, 1e-9);
		// The start lies 0.15 off the radius, so doubling that offset gives the radius moved by
		// 0.3: 3.3 outward or 2.7 inward. With equal flags the sweep is then 2 * asin(1 / 6.6),
		// about 0.304, or 2 * asin(1 / 5.4), about 0.373.
		const double moved = radius + 2.0 * (startRadius - radius);
		const double sweep = entry.d == entry.f ? 2.0 * std::asin(1.0 / (2.0 * moved)) : plain;
		EXPECT_NEAR(edge.End().GetAngle(), sweep, 1e-9);
	}
}

TEST_F(WallProjectTest, DefaultWrappersTakeTheToolDefaults)
{
	// Default construction takes its values from the defaults lines of Project, with no element in
	// the plan behind it.
	Wall wall;
	EXPECT_EQ(wall.GetThickness(), 0.25);
	EXPECT_EQ(wall.GetHeight(), 2.7);
	EXPECT_EQ(wall.GetHostRecord().head.memoFlag, 1);
	EXPECT_FALSE(wall.Exists());
	Column column;
	EXPECT_EQ(column.GetWidth(), 0.45);
	EXPECT_EQ(column.GetHostRecord().head.memoFlag, 1);
	Beam beam;
	EXPECT_EQ(beam.GetHeight(), 0.35);
	// Not placed: no relations, no outline, no joinery, and no host call for them.
	EXPECT_EQ(wall.GetPolygon(), nullptr);
	EXPECT_EQ(wall.CountJoineryA(), 0);
	EXPECT_EQ(Calls("GetWallRelation"), 0);
}

TEST_F(WallProjectTest, WallsAndColumnsFindTheirOwnIFCData)
{
	std::unique_ptr<Wall> wall = Find<Wall>("w1");
	// The lookup takes the property's name first and its set second. The result is not the
	// caller's to delete.
	const IFCProperty* property = wall->FindProperty(String("IsExternal"), String("Pset_WallCommon"));
	ASSERT_NE(property, nullptr);
	EXPECT_STREQ(property->GetSetName().CStr(), "Pset_WallCommon");
	std::unique_ptr<Column> column = Find<Column>("c1");
	EXPECT_NE(column->FindAttribute(String("Tag")), nullptr);
	// The only ifc line for c1 is an attribute, so there is no property to find.
	EXPECT_EQ(column->FindProperty(String("IsExternal"), String()), nullptr);
	// A copy not read yet reads on its first use.
	std::unique_ptr<Element> copy(Find<Beam>("b1")->Clone());
	EXPECT_EQ(dynamic_cast<Beam*>(copy.get())->FindAttribute(String("Tag")), nullptr);
}

TEST_F(WallProjectTest, OpeningRolesAndLinkedElement)
{
	std::unique_ptr<Joinery> window = Find<Joinery>("n1");
	window->SetPen(Pen(AttributeRove(static_cast<Int16>(6), AttributeType::Pen, nullptr)), 0);
	// A reference into the wrapper's own record, so the later SetPen calls show through it.
	const OpeningRecord& opening = window->GetOpeningRecord();
	// Role 0 sets all four pens at once: 4 * 6 = 24.
	EXPECT_EQ(opening.pen + opening.penRole9 + opening.penRole10 + opening.penRole11, 24);
	// Role 5 writes the pen that role 10 reads; asking for role 5 itself gives index 0.
	window->SetPen(Pen(AttributeRove(static_cast<Int16>(2), AttributeType::Pen, nullptr)), 5);
	EXPECT_EQ(opening.penRole10, 2);
	EXPECT_EQ(window->GetPen(5).GetIndex(), 0);
	EXPECT_EQ(window->GetPen(10).GetIndex(), 2);
	EXPECT_EQ(window->GetComposite(0), nullptr);
	// Set through role 3 and read back through role 1, while role 2 still has none.
	window->SetComposite(Fill(AttributeRove(static_cast<Int16>(4), AttributeType::Fill, nullptr)), 3);
	std::unique_ptr<Pattern> fill(window->GetComposite(1));
	ASSERT_NE(fill, nullptr);
	EXPECT_EQ(fill->GetIndex(), 4);
	EXPECT_EQ(window->GetComposite(2), nullptr);
	// The linked element and the owner are separate references: linking the column leaves w1 as
	// the owner.
	window->SetLinkedElement(ElementRove(sim::NameGuid("c1"), Plan()));
	EXPECT_EQ(window->GetLinkedElement().GetGuid(), sim::NameGuid("c1"));
	EXPECT_EQ(window->GetOwnerRove().GetGuid(), sim::NameGuid("w1"));
	// Placed by its wall: moving it itself does nothing.
	window->SetFrom(CadPoint(9.0, 9.0, 9.0));
	EXPECT_NEAR(window->GetReferencePoint().GetX(), 1.55, 1e-9);
}

TEST_F(WallProjectTest, BeamLengthFinishRolesAndNoPolygon)
{
	std::unique_ptr<Beam> beam = Find<Beam>("b1");
	ASSERT_NE(beam, nullptr);
	// The beam runs from (0, 0) to (3, 4), so its length is the square root of 9 + 16.
	EXPECT_DOUBLE_EQ(beam->GetLength(), 5.0);
	EXPECT_FALSE(beam->GetReferenceEdge().IsArc());
	EXPECT_NEAR(beam->GetReferencePoint().GetZ(), 2.6, 1e-12);
	EXPECT_EQ(beam->GetPolygon(), nullptr);
	EXPECT_EQ(beam->GetMeasure24(), 0.0);
	// The materials are 1 to 5 in order, and role 0 reads the second of them.
	EXPECT_EQ(beam->GetFinish(0).GetIndex(), 2);
	EXPECT_EQ(beam->GetFinish(2).GetIndex(), 0);
	// Role 2 writes the first material but has no reading counterpart, so GetFinish(2) stays at 0
	// before and after.
	beam->SetFinish(Finish(static_cast<Int16>(9)), 2);
	EXPECT_EQ(beam->BeamRecord().materials[0], 9);
	EXPECT_EQ(beam->GetFinish(2).GetIndex(), 0);
	// Role 6 writes the material that role 1 reads.
	beam->SetFinish(Finish(static_cast<Int16>(7)), 6);
	EXPECT_EQ(beam->GetFinish(1).GetIndex(), 7);
	// Role 0 writes every material, though it reads back only one.
	beam->SetFinish(Finish(static_cast<Int16>(4)), 0);
	for (Int16 material : beam->BeamRecord().materials)
		EXPECT_EQ(material, 4);
	// The fourth material must keep the 4 it was given by role 0.
	beam->SetFinish(Finish(static_cast<Int16>(3)), 4);
	EXPECT_EQ(beam->BeamRecord().materials[3], 4);
}

}  // namespace

}  // namespace wall_project_test
}  // namespace
