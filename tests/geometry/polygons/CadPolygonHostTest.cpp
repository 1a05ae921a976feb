/*
 * Writes polygons with holes and arcs into the host's Polygon2DData record with
 * CadPolygon::ToHostPolygon, reads them back with FromHostPolygon, and checks both the record and
 * the returned polygon. The record is a set of handles to arrays counted from 1: closed contours
 * whose first coordinate is repeated at the end, the index where each contour ends, arcs as pairs
 * of coordinate indices with an angle, and an id for each coordinate. HostRecord owns these
 * handles for a test, and small readers copy the arrays into comparable vectors. Other tests make
 * single allocations fail or spoil a record before it is read.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyVector.h"
#include "platform/geometry/Polygon2DData.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/PolygonBuilders.h"

namespace {
namespace cad_polygon_host_test {

namespace {

using namespace morvanix;
using namespace morvanix::testing;
using Geometry::PolyArcRec;
using Geometry::Polygon2DData;

constexpr double Pi = 3.14159265358979323846;

// A host record freed when the test leaves.
struct HostRecord {
	Polygon2DData data;
	// Initialising comes first because the destructor frees the record even when a conversion
	// failed or threw and left it unfilled.
	HostRecord() { Geometry::InitPolygon2DData(&data); }
	~HostRecord() { Geometry::FreePolygon2DData(&data); }
};

// Copies elements 1 to count and skips element 0. The handle must be valid even for a count of 0,
// as it is for a record without arcs, whose array still has element 0.
template <class T>
std::vector<T> Items(GSHandle handle, Int32 count)
{
	const T* items = reinterpret_cast<const T*>(*handle);
	return std::vector<T>(items + 1, items + 1 + count);
}

std::vector<std::vector<double>> Coords(const Polygon2DData& record)
{
	std::vector<std::vector<double>> out;
	for (const HostCoord2D& c : Items<HostCoord2D>(record.vertices, record.nVertices))
		out.push_back({c.x, c.y});
	return out;
}

std::vector<std::vector<double>> Arcs(const Polygon2DData& record)
{
	std::vector<std::vector<double>> out;
	for (const PolyArcRec& a : Items<PolyArcRec>(record.arcs, record.nArcs))
		out.push_back({double(a.begIndex), double(a.endIndex), a.arcAngle});
	return out;
}

// Each end is the 1-based index of the contour's last coordinate, the closing one: a square with a
// four-cornered hole gives 5 and 10.
std::vector<Int32> Ends(const Polygon2DData& record)
{
	return Items<Int32>(record.contourEnds, record.nContours);
}

std::vector<Int32> Ids(const Polygon2DData& record)
{
	return Items<Int32>(record.vertexData, record.nVertices);
}

// x, y, edge value and id of every vertex of one contour.
std::vector<std::vector<double>> Vertices(const CadPolygon& polygon)
{
	std::vector<std::vector<double>> out;
	for (Int32 i = 0; i < polygon.GetCount(); ++i) {
		const PolyPoint& v = *polygon.GetVertex(i);
		out.push_back({v.GetX(), v.GetY(), v.GetAngle(), double(v.GetVertexId())});
	}
	return out;
}

class CadPolygonHostTest : public sim::MemoryCheckedTest {};

TEST_F(CadPolygonHostTest, SquareBecomesOneClosedContourAndComesBack)
{
	CadPolygon square = Make({{0, 0, 0, 11}, {2, 0, 0, 12}, {2, 2, 0, 13}, {0, 2, 0, 14}});
	HostRecord host;
	ASSERT_TRUE(CadPolygon::ToHostPolygon(square, host.data));
	EXPECT_EQ(Coords(host.data), (std::vector<std::vector<double>>{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}));
	EXPECT_EQ(Ends(host.data), std::vector<Int32>{5});
	EXPECT_EQ(host.data.nArcs, 0);
	EXPECT_EQ(Ids(host.data), (std::vector<Int32>{11, 12, 13, 14, 11}));
	EXPECT_EQ(host.data.vertexDataSize, 4);
	EXPECT_EQ(host.data.status & 7u, 7u);
	EXPECT_EQ(host.data.boundBox.xMax, 2.0);
	EXPECT_EQ(host.data.boundBox.yMax, 2.0);
	// Element 0 of every array is present and zero.
	EXPECT_EQ(reinterpret_cast<const Int32*>(*host.data.contourEnds)[0], 0);
	EXPECT_EQ(reinterpret_cast<const Int32*>(*host.data.extraData)[0], 0);
	// Five coordinates plus element 0 make six entries of 16 bytes. The arc array keeps its
	// element 0 although there are no arcs, so it is 16 bytes and not empty.
	EXPECT_EQ(BMGetHandleSize(host.data.vertices), 6 * 16);
	EXPECT_EQ(BMGetHandleSize(host.data.arcs), 16);
	EXPECT_EQ(BMGetHandleSize(host.data.vertexData), 6 * 4);
	EXPECT_EQ(BMGetHandleSize(host.data.contourEnds), 2 * 4);

	CadPolygon back(5, 0, true);
	ASSERT_TRUE(CadPolygon::FromHostPolygon(host.data, back));
	EXPECT_EQ(Vertices(back), Vertices(square)) << "vertex 0 first, ids kept";
}

TEST_F(CadPolygonHostTest, HolesTurnClockwiseAndArcsKeepTheirShape)
{
	// Clockwise outline with an arc on its closing edge (carried by vertex 0); a counter-clockwise hole.
	CadPolygon polygon = Make({{0, 0, 0.5, 1}, {0, 4, 0, 2}, {4, 4, 0, 3}, {4, 0, 0, 4}});
	// The record wants outlines counter-clockwise and holes clockwise, so both contours here have
	// to be reversed. An arc is stored with the vertex that ends its edge, and reversing an edge
	// swaps its ends: the angle moves to the other vertex and changes sign.
	AddHole(polygon, {{1, 1}, {2, 1}, {2, 2, -0.25}, {1, 2}});
	const double area = polygon.GetArea(true, false);

	HostRecord host;
	ASSERT_TRUE(CadPolygon::ToHostPolygon(polygon, host.data));
	EXPECT_EQ(Coords(host.data), (std::vector<std::vector<double>>{{4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0},
																	 {1, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}}));
	EXPECT_EQ(Ends(host.data), (std::vector<Int32>{5, 10}));
	// The closing arc (4,0) -> (0,0) now runs (0,0) -> (4,0): coordinates 4 -> 5, turned the other way.
	EXPECT_EQ(Arcs(host.data), (std::vector<std::vector<double>>{{4, 5, -0.5}, {7, 8, 0.25}}));
	// The hole's arc ran (2,1) -> (2,2) with -0.25; reversed it runs (2,2) -> (2,1), which are
	// coordinates 7 and 8, with 0.25.
	EXPECT_EQ(host.data.nContours, 2);

	CadPolygon back(5, 0, true);
	ASSERT_TRUE(CadPolygon::FromHostPolygon(host.data, back));
	EXPECT_EQ(back.GetOrientation(), 2);
	ASSERT_EQ(back.GetSubPolygonCount(), 1);
	EXPECT_EQ(back.GetSubPolygon(0)->GetOrientation(), 1);
	EXPECT_NEAR(back.GetArea(true, false), area, 1e-12);
	// The outline comes back reversed, starting at the source's last vertex; every arc sits on the
	// vertex that ends its edge.
	EXPECT_EQ(Vertices(back), (std::vector<std::vector<double>>{
								  {4, 0, -0.5, 4}, {4, 4, 0, 3}, {0, 4, 0, 2}, {0, 0, 0, 1}}));
	EXPECT_EQ(back.GetSubPolygon(0)->GetCount(), 4);
	EXPECT_EQ(back.GetSubPolygon(0)->GetArcCount(true), 1);
}

TEST_F(CadPolygonHostTest, RoundTripsKeepAreaAndEdges)
{
	struct Case {
		const char* name;
		CadPolygon polygon;
	};
	std::vector<Case> cases;
	cases.push_back({"triangle", Make({{0, 0}, {3, 0}, {0, 3}})});
	cases.push_back({"D", Make({{0, 0}, {2, 0}, {2, 2, Pi}, {0, 2}})});
	cases.push_back({"circle of two arcs", Make({{1, 0, Pi}, {-1, 0, Pi}})});
	cases.push_back({"two holes, arcs everywhere", Make(Square(0, 0, 10))});
	AddHole(cases.back().polygon, {{1, 1}, {1, 3, -1.0}, {3, 3}, {3, 1}});
	// The two holes run in opposite directions, so one of them is reversed on writing and the
	// other is not.
	AddHole(cases.back().polygon, {{5, 5, 0.3}, {8, 5}, {8, 8}, {5, 8}});
	cases.back().polygon.GetVertex(2)->SetAngle(0.7);

	for (Case& c : cases) {
		HostRecord host;
		ASSERT_TRUE(CadPolygon::ToHostPolygon(c.polygon, host.data)) << c.name;
		CadPolygon back(5, 0, true);
		ASSERT_TRUE(CadPolygon::FromHostPolygon(host.data, back)) << c.name;
		EXPECT_NEAR(back.GetArea(true, false), c.polygon.GetArea(true, false), 1e-9) << c.name;
		EXPECT_EQ(back.GetSubPolygonCount(), c.polygon.GetSubPolygonCount()) << c.name;
		EXPECT_EQ(back.GetArcCount(false), c.polygon.GetArcCount(false)) << c.name;
		EXPECT_EQ(back.GetTotalVertexCount(false), c.polygon.GetTotalVertexCount(false)) << c.name;

		// Written again, the record is the same.
		HostRecord again;
		// What comes back is already in the record's directions, so the second writing has nothing
		// to turn, and even the start vertices and angles match exactly.
		ASSERT_TRUE(CadPolygon::ToHostPolygon(back, again.data));
		EXPECT_EQ(Coords(again.data), Coords(host.data)) << c.name;
		EXPECT_EQ(Arcs(again.data), Arcs(host.data)) << c.name;
		EXPECT_EQ(Ends(again.data), Ends(host.data)) << c.name;
	}
}

TEST_F(CadPolygonHostTest, ArraysAreSizedFromTheContoursWritten)
{
	// A polygon marked as a sub-polygon that was given holes anyway: its holes are written too.
	CadPolygon flagged = Make(Square(0, 0, 10));
	// The flag makes GetTotalVertexCount pass over the holes and answer 4. Arrays sized by that
	// count would be too short for the 14 coordinates that are written.
	flagged.SetFlag(true);
	PolyVector* holes = new PolyVector(2);
	holes->Append(new CadPolygon(Make({{1, 1}, {1, 2}, {2, 2, 0.5}, {2, 1}})));
	holes->Append(new CadPolygon(Make({{5, 5}, {5, 6}, {6, 6}})));
	// The vector and the two polygons in it are handed over here; the test does not delete them.
	flagged.SetSubPolygons(holes);
	ASSERT_EQ(flagged.GetTotalVertexCount(false), 4) << "the count that skips them";

	HostRecord host;
	ASSERT_TRUE(CadPolygon::ToHostPolygon(flagged, host.data));
	// Each contour adds its vertices and one closing coordinate: 4 + 1 = 5, then 10, then 3 + 1
	// more for 14. With element 0 that is 15 entries.
	EXPECT_EQ(Ends(host.data), (std::vector<Int32>{5, 10, 14}));
	EXPECT_EQ(host.data.nArcs, 1);
	EXPECT_EQ(BMGetHandleSize(host.data.vertices), 15 * 16);
	EXPECT_EQ(BMGetHandleSize(host.data.vertexData), 15 * 4);

	// Empty contours are left out.
	CadPolygon polygon = Make(Square(0, 0, 10));
	polygon.AddSubPolygon();
	AddHole(polygon, {{1, 1}, {1, 2}, {2, 2}});
	polygon.AddSubPolygon();
	HostRecord withEmpty;
	ASSERT_TRUE(CadPolygon::ToHostPolygon(polygon, withEmpty.data));
	// Of the four contours two are empty and get no end index: the triangle's four coordinates
	// follow the square's five directly, giving 5 and 9.
	EXPECT_EQ(Ends(withEmpty.data), (std::vector<Int32>{5, 9}));
	EXPECT_EQ(BMGetHandleSize(withEmpty.data.contourEnds), 3 * 4);

	HostRecord none;
	ASSERT_TRUE(CadPolygon::ToHostPolygon(CadPolygon(0, 0, true), none.data));
	EXPECT_EQ(none.data.nContours, 0);
	EXPECT_EQ(none.data.nVertices, 0);
	CadPolygon back = Make(Square(0, 0, 1));
	// A polygon without vertices can be written, but its record reads as false and empties the
	// target's outline, unlike the spoilt records below, which leave the target as it was.
	EXPECT_FALSE(CadPolygon::FromHostPolygon(none.data, back));
	EXPECT_EQ(back.GetCount(), 0);
}

TEST_F(CadPolygonHostTest, ANullHandleAnswersFalseAndFreesTheRest)
{
	CadPolygon polygon = Make({{0, 0}, {2, 0}, {2, 2, Pi}, {0, 2}});
	AddHole(polygon, {{0.5, 0.5}, {1, 0.5}, {1, 1}});
	// A first run without failures counts the allocations of a conversion, so the loop can fail
	// them one after another.
	const Int64 before = BMTest::AllocationCount();
	{
		HostRecord host;
		ASSERT_TRUE(CadPolygon::ToHostPolygon(polygon, host.data));
	}
	const Int64 allocations = BMTest::AllocationCount() - before;
	Int32 falses = 0;
	for (Int64 n = 1; n <= allocations; ++n) {
		const sim::LiveCounts live;
		HostRecord host;
		host.data.nVertices = -7;  // a mark: the record is not written unless the answer is true
		BMTest::FailNthAllocation(n);
		bool converted = false;
		bool threw = false;
		try {
			converted = CadPolygon::ToHostPolygon(polygon, host.data);
		} catch (const GS::OutOfMemoryException&) {
			threw = true;  // the oriented copy's own allocations
		}
		BMTest::ClearFailures();
		ASSERT_FALSE(converted) << "allocation " << n << " was made to fail";
		falses += threw ? 0 : 1;
		EXPECT_EQ(host.data.nVertices, -7) << n;
		EXPECT_EQ(BMTest::LiveHandleCount(), live.handles) << n;
		EXPECT_EQ(BMTest::LivePointerCount(), live.pointers) << n;
		// The mark must go before HostRecord frees the record, which would otherwise carry a
		// negative count.
		host.data.nVertices = 0;
	}
	// The arrays are vertices, arcs, contourEnds, vertexData and extraData.
	EXPECT_EQ(falses, 5) << "one for each array";
}

// A record the tests spoil: the square's record, arcs added by hand.
struct Spoilt {
	const char* name;
	// A plain function pointer suffices because the lambdas in the table capture nothing.
	void (*spoil)(Polygon2DData&);
};

TEST_F(CadPolygonHostTest, FromHostPolygonRefusesIndicesOutsideTheCoordinatesAndNonFiniteValues)
{
	// Each row breaks one thing in a record of 5 coordinates, one contour ending at 5 and one arc
	// from 2 to 3, with element 0 in front. Index 6 is thus the first beyond the coordinates, and
	// 0 is out as well since indices start at 1. Raised counts do not fit the sizes of the
	// handles: 6 coordinates would need 7 entries, and there are 6.
	const Spoilt cases[] = {
		{"contour end beyond the coordinates", [](Polygon2DData& r) { reinterpret_cast<Int32*>(*r.contourEnds)[1] = 6; }},
		{"contour end 0", [](Polygon2DData& r) { reinterpret_cast<Int32*>(*r.contourEnds)[1] = 0; }},
		{"contour end negative", [](Polygon2DData& r) { reinterpret_cast<Int32*>(*r.contourEnds)[1] = -3; }},
		{"arc end beyond", [](Polygon2DData& r) { reinterpret_cast<PolyArcRec*>(*r.arcs)[1] = {5, 6, 1.0}; }},
		{"arc begin 0", [](Polygon2DData& r) { reinterpret_cast<PolyArcRec*>(*r.arcs)[1] = {0, 1, 1.0}; }},
		{"more coordinates than held", [](Polygon2DData& r) { r.nVertices = 6; }},
		{"more contours than held", [](Polygon2DData& r) { r.nContours = 2; }},
		{"more arcs than held", [](Polygon2DData& r) { r.nArcs = 2; }},
		{"negative count", [](Polygon2DData& r) { r.nContours = -1; }},
		{"no coordinates", [](Polygon2DData& r) { BMKillHandle(&r.vertices); }},
		{"vertex data narrower than an id", [](Polygon2DData& r) { r.vertexDataSize = 2; }},
		{"infinite arc angle", [](Polygon2DData& r) { reinterpret_cast<PolyArcRec*>(*r.arcs)[1].arcAngle = -HUGE_VAL; }},
		{"arc angle not a number", [](Polygon2DData& r) { reinterpret_cast<PolyArcRec*>(*r.arcs)[1].arcAngle = std::nan(""); }},
		{"vertex x not a number", [](Polygon2DData& r) { reinterpret_cast<HostCoord2D*>(*r.vertices)[3].x = std::nan(""); }},
		{"vertex y infinite", [](Polygon2DData& r) { reinterpret_cast<HostCoord2D*>(*r.vertices)[2].y = HUGE_VAL; }},
		{"closing vertex x infinite", [](Polygon2DData& r) { reinterpret_cast<HostCoord2D*>(*r.vertices)[5].x = -HUGE_VAL; }},
		{"skipped first coordinate not a number", [](Polygon2DData& r) { reinterpret_cast<HostCoord2D*>(*r.vertices)[1].y = std::nan(""); }},
	};
	for (const Spoilt& c : cases) {
		HostRecord host;
		ASSERT_TRUE(CadPolygon::ToHostPolygon(Make({{0, 0}, {2, 0}, {2, 2, 1.0}, {0, 2}}), host.data));
		c.spoil(host.data);
		CadPolygon target = Make({{7, 7, 0, 7}, {8, 7}, {8, 8}});
		AddHole(target, {{7.2, 7.2}, {7.5, 7.2}, {7.5, 7.5}});
		EXPECT_FALSE(CadPolygon::FromHostPolygon(host.data, target)) << c.name;
		EXPECT_EQ(target.GetCount(), 3) << c.name << ": the target is untouched";
		EXPECT_EQ(target.GetSubPolygonCount(), 1) << c.name;
	}
}

TEST_F(CadPolygonHostTest, FromHostPolygonReadsVertexZeroFromTheContoursEnd)
{
	HostRecord host;
	ASSERT_TRUE(CadPolygon::ToHostPolygon(Make({{0, 0, 0, 1}, {2, 0, 0, 2}, {2, 2, 0, 3}, {0, 2, 0, 4}}), host.data));
	// Two arcs end at coordinate 5 (the closing edge): the last one wins. The first coordinate is skipped
	// even where it differs from the last.
	BMKillHandle(&host.data.arcs);
	host.data.arcs = BMAllocateHandle(3 * 16, BMFlagClear, 0);
	reinterpret_cast<PolyArcRec*>(*host.data.arcs)[1] = {4, 5, 0.25};
	reinterpret_cast<PolyArcRec*>(*host.data.arcs)[2] = {4, 5, -0.75};
	host.data.nArcs = 2;
	reinterpret_cast<HostCoord2D*>(*host.data.vertices)[1] = {-100, -100};
	// Coordinate 5 closes the contour and supplies vertex 0: position (0,0), arc -0.75 and id 44,
	// and not the (-100,-100) and id 1 of coordinate 1.
	reinterpret_cast<Int32*>(*host.data.vertexData)[5] = 44;

	// The target's holes stay; the record's second contour would follow them.
	CadPolygon target = Make({{9, 9}, {10, 9}, {10, 10}});
	AddHole(target, {{9.2, 9.2}, {9.5, 9.2}, {9.5, 9.5}});
	EXPECT_TRUE(CadPolygon::FromHostPolygon(host.data, target));
	EXPECT_EQ(Vertices(target), (std::vector<std::vector<double>>{
									{0, 0, -0.75, 44}, {2, 0, 0, 2}, {2, 2, 0, 3}, {0, 2, 0, 4}}));
	EXPECT_EQ(target.GetSubPolygonCount(), 1);

	// Without vertex data the ids are 0.
	BMKillHandle(&host.data.vertexData);
	CadPolygon plain(5, 0, true);
	// Ids are optional, whereas a record without coordinates is refused.
	EXPECT_TRUE(CadPolygon::FromHostPolygon(host.data, plain));
	EXPECT_EQ(plain.GetVertex(0)->GetVertexId(), 0);
}

}  // namespace

}  // namespace cad_polygon_host_test
}  // namespace
