// The single-plane roof over its record and memo: factories by kind, the roof plane, thickness
// along the slope, attribute roles, the ID field, and the roof polygon's per-vertex data stored
// into and read back from the host memo.
#include <cmath>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "framework/core/memory/Memory.h"
#include "framework/elements/roofs/PolyRoof.h"
#include "framework/elements/roofs/Roof.h"
#include "framework/elements/roofs/RoofPoint.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "tests/elements/roofs/RoofSupport.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace roof_test {

using namespace morvanix;
using namespace rooftest;

namespace {

// Checks a single-plane roof by building it from a zeroed element record, changing it through its
// setters and reading the result from the roof or its record. The polygon tests go further: they
// store the outline into a memo, build a second roof from that memo and a full host record, and
// compare the vertices. The fixture makes a fresh record for each test, so a test sets the
// record's fields before it constructs the roof.
constexpr double Pi = 3.14159265358979323846;

class RoofTest : public modeltest::ElementFixture {
protected:
	// Kind 0 is the one Roof::Create accepts.
	RoofTest() : record(RoofRecord(0)) {}

	ElementRove Link(UInt32 variation = 0) const { return ElementRove(0, element_id(9), nullptr, variation); }

	ElementRecord record;
};

TEST_F(RoofTest, FactoriesTellTheKindsApartAndLinkWithVariationZero)
{
	const ElementRove varied = Link(3);
	// Kind 2 belongs to neither factory: both pointers are null then, and the inner loop skips
	// them.
	for (Int32 kind : {0, 1, 2}) {
		SCOPED_TRACE(kind);
		const ElementRecord source = RoofRecord(kind);
		std::unique_ptr<Element> roof(Roof::Create(source, varied));
		std::unique_ptr<Element> poly(PolyRoof::Create(source, varied));
		EXPECT_EQ(dynamic_cast<Roof*>(roof.get()) != nullptr, kind == 0);
		EXPECT_EQ(dynamic_cast<PolyRoof*>(poly.get()) != nullptr, kind == 1);
		for (Element* made : {roof.get(), poly.get()}) {
			if (made != nullptr) {
				// The link passed in carries variation 3, so a 0 here shows that the factory
				// replaced it.
				EXPECT_EQ(made->GetRove().GetVariation(), 0u);
				EXPECT_EQ(made->GetRove().GetTypeID().typeID, 9);
			}
		}
	}
	ElementRecord wall = RoofRecord(0);
	// Kind 0 alone would satisfy Roof::Create; the foreign type ID makes it refuse.
	wall.head.typeID = 1;
	EXPECT_EQ(Roof::Create(wall, varied), nullptr);
	EXPECT_EQ(PolyRoof::Create(wall, varied), nullptr);
}

TEST_F(RoofTest, PlaneRisesFromThePivotLineToTheFlaggedSide)
{
	AsRoof(record).slope = Pi / 6.0;
	AsRoof(record).elevation = 3.0;
	AsRoof(record).pivotBegin = HostCoord2D{0.0, 0.0};
	AsRoof(record).pivotEnd = HostCoord2D{10.0, 0.0};
	Roof roof(record, Link());
	// The probe point (5, 2) lies 2 away from the pivot line y = 0. At 30 degrees that gives 2 *
	// 0.5774 = 1.1547, so z is 4.1547 with the side flag set and 1.8453 with it cleared.
	const double rise = 2.0 * std::tan(Pi / 6.0);
	struct Case {
		bool side;
		double z;
	};
	for (const Case& c : {Case{true, 3.0 + rise}, Case{false, 3.0 - rise}}) {
		roof.SetPivotSideFlag(c.side);
		// The plane is worked out from the current flag on each call, and the caller owns it.
		std::unique_ptr<Plane> plane(roof.GetRoofPlane());
		ASSERT_NE(plane, nullptr);
		EXPECT_NEAR(plane->GetZAt(CadPoint(5.0, 2.0, 0.0), 1e-9), c.z, 1e-9) << c.side;
	}
	EXPECT_EQ(roof.GetPlaneCount(), 1u);
	// The roof is its own plane 0. The pointer is borrowed and must not be deleted, unlike the
	// result of GetRoofPlane.
	EXPECT_EQ(roof.GetPlane(0), &roof);
	EXPECT_EQ(roof.GetPlane(1), nullptr);
	EXPECT_DOUBLE_EQ(roof.GetSlopeAngle(), Pi / 6.0);

	// The pivot line at the bottom level, and set back from a line.
	const Line pivot = roof.GetPivotLine();
	EXPECT_DOUBLE_EQ(pivot.End().GetX(), 10.0);
	EXPECT_DOUBLE_EQ(pivot.Start().GetZ(), 3.0);
	// The two ends have different heights on purpose: the bottom level follows the start point's
	// 2.5, not the end's 9.
	roof.SetPivotLine(Line(CadPoint(1.0, 1.0, 2.5), CadPoint(4.0, 5.0, 9.0)));
	EXPECT_DOUBLE_EQ(roof.RoofRecord().pivotEnd.y, 5.0);
	EXPECT_DOUBLE_EQ(roof.GetBottomLevel(false), 2.5);
}

TEST_F(RoofTest, ThicknessIsStoredAlongTheSlope)
{
	AsRoof(record).slope = Pi / 6.0;
	AsRoof(record).thickness = 0.3;
	Roof roof(record, Link());
	// The getter multiplies the stored value by the slope's cosine and the setter divides by it:
	// 0.3 * 0.8660 = 0.2598 is read, and setting 0.2598 stores 0.3 again.
	EXPECT_NEAR(roof.GetThickness(), 0.3 * std::cos(Pi / 6.0), 1e-12);
	roof.SetThickness(0.3 * std::cos(Pi / 6.0));
	EXPECT_NEAR(roof.RoofRecord().thickness, 0.3, 1e-12);
	roof.SetElevation(3.0, false);
	EXPECT_DOUBLE_EQ(roof.GetBottomLevel(false), 3.0);
}

TEST_F(RoofTest, RolesIdAndStructure)
{
	Roof roof(record, Link());
	// Role 0 sets the pens of several roles at once, as the loop shows.
	roof.SetPen(Pen(AttributeRove(Int16(4), AttributeType::Pen, nullptr)), 0);
	for (Int32 role : {0, 1, 9, 10, 11})
		EXPECT_EQ(roof.GetPen(role).GetIndex(), 4) << role;
	// Role 5 writes the pen that role 10 reads. Role 2 still gives index 0 after both calls.
	roof.SetPen(Pen(AttributeRove(Int16(6), AttributeType::Pen, nullptr)), 5);
	EXPECT_EQ(roof.GetPen(10).GetIndex(), 6);
	EXPECT_EQ(roof.GetPen(2).GetIndex(), 0);

	roof.SetFinish(Finish(Int16(7)), 7);
	EXPECT_EQ(roof.GetFinish(7).GetIndex(), 7);
	EXPECT_EQ(roof.GetFinish(6).GetIndex(), 0);

	// A composite is kept negated, so that it reads back as a composite.
	roof.SetComposite(Composite(AttributeRove(Int16(4), AttributeType::Composite, nullptr)), 0);
	EXPECT_EQ(roof.ShelterRecord().structure, -4);
	// The sign of the stored structure picks the type of the object made here, and the index comes
	// back positive. The caller owns the object.
	std::unique_ptr<Pattern> pattern(roof.GetComposite(3));
	ASSERT_NE(dynamic_cast<Composite*>(pattern.get()), nullptr);
	EXPECT_EQ(pattern->GetRove().GetIndex(), 4);
	roof.SetComposite(Fill(AttributeRove(Int16(0), AttributeType::Fill, nullptr)), 0);
	EXPECT_EQ(roof.ShelterRecord().structure, -4) << "index 0 changes nothing";
	// Index 2 is not zero, so only the role can be what stops this write.
	roof.SetComposite(Fill(AttributeRove(Int16(2), AttributeType::Fill, nullptr)), 1);
	EXPECT_EQ(roof.ShelterRecord().structure, -4) << "role 1 changes nothing";

	roof.SetID(String("ABCDEFGHIJKLMNOPQRST"));
	// The 20 letters are cut to 15, A to O, since id[15] has to hold the terminating zero.
	EXPECT_EQ(std::string(roof.GetID().CStr()), "ABCDEFGHIJKLMNO");
	EXPECT_EQ(roof.ShelterRecord().id[15], '\0');

	roof.SetSideFlags(true, 0);
	EXPECT_TRUE(roof.IsSideFlagged(1));
	EXPECT_TRUE(roof.IsSideFlagged(3));
	// Clears the flag for role 5 only; role 1 keeps its own.
	roof.SetSideFlag2(false, 5);
	EXPECT_TRUE(roof.IsSideFlag2(1));
	EXPECT_FALSE(roof.IsSideFlag2(5));
	roof.SetSideFlag3(false, 2);  // neither group
	EXPECT_TRUE(roof.IsSideFlag3(1) && roof.IsSideFlag3(5));
}

TEST_F(RoofTest, WithoutPolygonTheReferencePointIsTheOrigin)
{
	Roof roof(record, Link());
	EXPECT_EQ(roof.GetPolygon(), nullptr);
	const CadPoint origin = roof.GetReferencePoint();
	EXPECT_DOUBLE_EQ(origin.GetX(), 0.0);
	EXPECT_DOUBLE_EQ(origin.GetZ(), 0.0);
	// Starts at a value other than 0, so the check below proves that StoreMemo writes the mask
	// even when it returns null.
	UInt32 mask = 77;
	EXPECT_EQ(roof.StoreMemo(mask), nullptr);
	EXPECT_EQ(mask, 0u);
}

// Stores the roof's memo and reads it into a new roof through the record and memo the host would
// hand over; the memo's handles are freed after.
std::unique_ptr<Roof> RoundTrip(Roof& roof, UInt32& mask)
{
	std::unique_ptr<ElementMemoRecord> memo(roof.StoreMemo(mask));
	std::unique_ptr<ElementRecord> full(roof.NewHostRecord());
	if (memo == nullptr)
		return std::unique_ptr<Roof>(new Roof(*full, roof.GetRove(), nullptr));
	// The constructor must take what it needs from the memo, because the handles are freed on the
	// next line. The unique_ptr deletes only the memo record itself.
	std::unique_ptr<Roof> read(new Roof(*full, roof.GetRove(), memo.get()));
	HostApi::DisposeElementMemo(memo.get());
	return read;
}

TEST_F(RoofTest, PerVertexDataReachesTheHostAndComesBack)
{
	Roof roof(record, Link());
	roof.SetPolygon(Contour({{0, 0}, {10, 0}, {10, 6}, {0, 6}}).release());
	UInt32 mask = 0;
	std::unique_ptr<Roof> plain = RoundTrip(roof, mask);
	// Plain vertices carry no per-vertex data, so the outline's bit stands alone.
	EXPECT_EQ(mask, 0x1u);
	std::unique_ptr<CadPolygon> back(plain->GetPolygon());
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->GetCount(), 4);
	EXPECT_EQ(dynamic_cast<RoofPoint*>(back->GetVertex(0)), nullptr);

	// One vertex carries an edge record and material 7; the others are written as zeros.
	std::unique_ptr<CadPolygon> outline = Contour({{0, 0}, {10, 0}, {10, 6}, {0, 6}});
	RoofEdgeRecord edge{0x01020304, 2, 0.25};
	PolyPoint* second = outline->GetVertex(1);
	// The slot is overwritten in place, which leaves the old vertex without an owner. It is
	// deleted only after the new point has been built from it.
	outline->GetVertexSlot(1) = new RoofPoint(*second, edge, 0, 7);
	delete second;
	roof.SetPolygon(outline.release());
	std::unique_ptr<Roof> rich = RoundTrip(roof, mask);
	// The outline's 0x1 is joined by 0x8 and 0x40000000 for the edge records and the materials.
	EXPECT_EQ(mask, 0x40000009u);
	back.reset(rich->GetPolygon());
	ASSERT_NE(back, nullptr);
	// The polygon comes back from its second vertex on; the data stays with its vertex.
	for (Int32 i = 0; i < 4; ++i) {
		// One marked vertex is enough to bring all four back as RoofPoint, the others with zero
		// data.
		const RoofPoint* point = dynamic_cast<RoofPoint*>(back->GetVertex(i));
		ASSERT_NE(point, nullptr) << i;
		// Vertices are matched by position, not index: (10, 0) was vertex 1 in the outline and
		// comes back as vertex 0.
		const bool marked = point->GetX() == 10.0 && point->GetY() == 0.0;
		EXPECT_EQ(point->material, marked ? 7 : 0) << i;
		EXPECT_EQ(point->edge.hostWord, marked ? 0x01020304 : 0) << i;
		EXPECT_EQ(point->edge.edgeKind, marked ? 2 : 0) << i;
		EXPECT_DOUBLE_EQ(point->edge.edgeAngle, marked ? 0.25 : 0.0) << i;
		if (marked) {
			EXPECT_EQ(point->GetFinish().GetIndex(), 7);
		}
	}

	// A roof value adds its own array.
	std::unique_ptr<CadPolygon> valued(rich->GetPolygon());
	static_cast<RoofPoint*>(valued->GetVertex(2))->roofValue = 5;
	// The position is noted before the polygon is released to the roof. The round trip shifts the
	// order again, so index 2 would no longer find this vertex.
	const double x = valued->GetVertex(2)->GetX();
	const double y = valued->GetVertex(2)->GetY();
	rich->SetPolygon(valued.release());
	std::unique_ptr<Roof> third = RoundTrip(*rich, mask);
	// The bit added to the earlier mask is 0x20000000.
	EXPECT_EQ(mask, 0x60000009u);
	back.reset(third->GetPolygon());
	for (Int32 i = 0; i < 4; ++i) {
		const PolyPoint* point = back->GetVertex(i);
		EXPECT_EQ(static_cast<const RoofPoint*>(point)->roofValue, point->GetX() == x && point->GetY() == y ? 5 : 0);
	}
}

TEST_F(RoofTest, ShortPerVertexArraysReadAsZero)
{
	Roof roof(record, Link());
	roof.SetPolygon(Contour({{0, 0}, {4, 0}, {4, 4}, {0, 4}}).release());
	UInt32 mask = 0;
	std::unique_ptr<ElementMemoRecord> memo(roof.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	std::unique_ptr<ElementRecord> full(roof.NewHostRecord());
	// Edge records and materials up to the second coordinate only (the first vertex read back).
	GSHandle& edges = memo->fields[MemoField(108)];
	// Four points take six entries in the host's layout: the unused entry 0, the points and the
	// first one repeated. Three entries therefore end at index 2.
	edges = MemAllocHandle(3 * sizeof(RoofEdgeRecord));
	std::memset(*edges, 0, 3 * sizeof(RoofEdgeRecord));
	reinterpret_cast<RoofEdgeRecord*>(*edges)[2].edgeKind = 9;
	GSHandle& materials = memo->fields[MemoField(116)];
	materials = MemAllocHandle(3 * sizeof(Int16));
	std::memset(*materials, 0, 3 * sizeof(Int16));
	reinterpret_cast<Int16*>(*materials)[2] = 3;
	Roof read(*full, roof.GetRove(), memo.get());
	// Freed before the polygon is read, so the roof must hold its own data by now.
	HostApi::DisposeElementMemo(memo.get());
	std::unique_ptr<CadPolygon> back(read.GetPolygon());
	ASSERT_NE(back, nullptr);
	ASSERT_EQ(back->GetCount(), 4);
	// Vertex i takes its data from entry i + 2, so vertex 0 gets entry 2, the last one present.
	EXPECT_EQ(static_cast<RoofPoint*>(back->GetVertex(0))->edge.edgeKind, 9);
	EXPECT_EQ(static_cast<RoofPoint*>(back->GetVertex(0))->material, 3);
	// These vertices would need entries 3, 4 and 5, past the end of both arrays, and must get
	// zeros instead of stray memory.
	for (Int32 i = 1; i < 4; ++i) {
		EXPECT_EQ(static_cast<RoofPoint*>(back->GetVertex(i))->edge.edgeKind, 0) << i;
		EXPECT_EQ(static_cast<RoofPoint*>(back->GetVertex(i))->material, 0) << i;
	}
}

TEST_F(RoofTest, ReferencePointMovesThePolygonAndSetsTheElevation)
{
	Roof roof(record, Link());
	roof.SetPolygon(Contour({{1, 1}, {5, 1}, {5, 4}}).release());
	// The first vertex goes from (1, 1) to (3, 2), and the others shift by the same (2, 1): x 5
	// becomes 7 and y 4 becomes 5. The z of 1.5 becomes the bottom level.
	roof.SetFrom(CadPoint(3.0, 2.0, 1.5));
	std::unique_ptr<CadPolygon> moved(roof.GetPolygon());
	EXPECT_DOUBLE_EQ(moved->GetVertex(1)->GetX(), 7.0);
	EXPECT_DOUBLE_EQ(moved->GetVertex(2)->GetY(), 5.0);
	EXPECT_DOUBLE_EQ(roof.GetBottomLevel(false), 1.5);
	const CadPoint reference = roof.GetReferencePoint();
	EXPECT_DOUBLE_EQ(reference.GetX(), 3.0);
	EXPECT_DOUBLE_EQ(reference.GetZ(), 1.5);
	// A copy holds its own polygon.
	std::unique_ptr<Element> copy(roof.Clone());
	// Moves only the original; the copy's first vertex must stay at x = 3.
	roof.SetFrom(CadPoint(0.0, 0.0, 0.0));
	std::unique_ptr<CadPolygon> kept(copy->GetPolygon());
	EXPECT_DOUBLE_EQ(kept->GetVertex(0)->GetX(), 3.0);
}

}  // namespace

}  // namespace roof_test
}  // namespace
