/*
 * Checks the polygon record's initialising, freeing, bounding box, orientation and edge offset
 * against results worked out by hand. Make turns a short Spec into a record of handles whose
 * arrays count from 1, and Coords, Arcs, Ends and VertexData read them back as vectors for
 * comparison. Successful offsets append their polygons to the fixture's results array, which the
 * fixture frees at the end, while a record made by a test is freed by that test. Refused and
 * failed offsets must leave the count of live handles as it was.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/geometry/Polygon2DData.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gsroot/VAArray.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace polygon2_d_data_test {

namespace {

using namespace Geometry;

constexpr double Pi = 3.14159265358979323846;

// A record as the tests write it: each contour lists its distinct vertices (the repeated closing
// coordinate is added), arcs name coordinates; the vertex data of coordinate j is 100 + j unless given.
struct Spec {
	std::vector<std::vector<HostCoord2D>> contours;
	std::vector<PolyArcRec> arcs;
};

// *handle is the block's address, into which the items are copied as raw bytes, so T must be
// trivially copyable. The caller owns the handle.
template <class T>
GSHandle HandleOf(const std::vector<T>& items)
{
	GSHandle handle = BMAllocateHandle(static_cast<GSSize>(items.size() * sizeof(T)), BMFlagClear, 0);
	std::memcpy(*handle, items.data(), items.size() * sizeof(T));
	return handle;
}

// Each array starts with an unused element 0, so that indices count from 1. Square becomes 5
// coordinates with ends {0, 5} and vertex data {0, 101, 102, 103, 104, 105}. The record owns five
// handles, to be released with FreePolygon2DData.
Polygon2DData Make(const Spec& spec)
{
	std::vector<HostCoord2D> coords{{0.0, 0.0}};
	std::vector<Int32> ends{0};
	std::vector<Int32> data{0};
	for (const auto& contour : spec.contours) {
		// k runs one past the last vertex and the modulo brings it back to the first: four
		// vertices give k = 0 to 4, and the fifth coordinate repeats the first.
		for (std::size_t k = 0; k <= contour.size(); ++k) {
			coords.push_back(contour[k % contour.size()]);
			data.push_back(100 + static_cast<Int32>(coords.size()) - 1);
		}
		ends.push_back(static_cast<Int32>(coords.size()) - 1);
	}
	std::vector<PolyArcRec> arcs{{0, 0, 0.0}};
	arcs.insert(arcs.end(), spec.arcs.begin(), spec.arcs.end());

	Polygon2DData record;
	InitPolygon2DData(&record);
	record.nVertices = static_cast<Int32>(coords.size()) - 1;
	record.nArcs = static_cast<Int32>(spec.arcs.size());
	record.nContours = static_cast<Int32>(spec.contours.size());
	record.vertices = HandleOf(coords);
	record.arcs = HandleOf(arcs);
	record.contourEnds = HandleOf(ends);
	record.vertexData = HandleOf(data);
	record.vertexDataSize = 4;
	record.extraData = HandleOf(std::vector<Int32>{0});
	return record;
}

template <class T>
std::vector<T> Items(GSHandle handle, Int32 count)
{
	// Skips the unused element 0 and copies items 1 to count. The handle is dereferenced even for
	// a count of 0, so it must not be null.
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

std::vector<Int32> Ends(const Polygon2DData& record)
{
	return Items<Int32>(record.contourEnds, record.nContours);
}

std::vector<Int32> VertexData(const Polygon2DData& record)
{
	return Items<Int32>(record.vertexData, record.nVertices);
}

// The contours' signed area with the arcs' segments, for checking offsets.
double Area(const Polygon2DData& record)
{
	const auto coords = Items<HostCoord2D>(record.vertices, record.nVertices);
	std::vector<double> angles(coords.size() + 2, 0.0);
	for (const PolyArcRec& a : Items<PolyArcRec>(record.arcs, record.nArcs))
		angles[static_cast<std::size_t>(a.begIndex)] = a.arcAngle;
	double sum = 0.0;
	Int32 first = 1;
	for (Int32 end : Ends(record)) {
		for (Int32 j = first; j < end; ++j) {
			const HostCoord2D& p = coords[static_cast<std::size_t>(j) - 1];
			const HostCoord2D& q = coords[static_cast<std::size_t>(j)];
			// Half the cross product of the edge's ends: summed over a closed contour this is its
			// area, positive when counter-clockwise, so a clockwise hole is subtracted.
			sum += (p.x * q.y - q.x * p.y) / 2.0;
			const double angle = angles[static_cast<std::size_t>(j)];
			if (angle != 0.0) {
				// The chord is 2r * sin(|angle| / 2), which gives the radius. The segment term
				// takes the sign of the angle, so a clockwise arc removes area. For the D, chord 2
				// and angle Pi give r = 1 and add Pi / 2.
				const double r = std::hypot(q.x - p.x, q.y - p.y) / (2.0 * std::sin(std::fabs(angle) / 2.0));
				sum += r * r * (angle - std::sin(angle)) / 2.0;
			}
		}
		// end is the repeated closing coordinate and starts no edge, so the next contour begins
		// one after it.
		first = end + 1;
	}
	return sum;
}

// Counter-clockwise, and an edge has the number of its first coordinate: 1 is the bottom, 2 the
// right side, 3 the top, 4 the left side.
const std::vector<HostCoord2D> Square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
// The D: the square with a counter-clockwise half circle on its right edge (coordinates 2 to 3).
const Spec DShape = {{Square}, {{2, 3, Pi}}};

// Gives each test an empty results array for the offset calls. The records in it own handles, so
// the destructor frees them one by one before it deletes the array, then checks that the count of
// live arrays is back at its start.
class Polygon2DDataTest : public sim::MemoryCheckedTest {
protected:
	~Polygon2DDataTest() override
	{
		for (Int32 m = 1; m <= results->GetCount(); ++m)
			FreePolygon2DData(&(*results)[m]);
		GS::vaManager.Delete(results);
		EXPECT_EQ(GS::vaManager.LiveCount(), liveArrays);
	}

	// Must stay above results: members are initialised in declaration order, and this count has to
	// be taken before the array is made.
	const Int64 liveArrays = GS::vaManager.LiveCount();
	GS::VAArray<Polygon2DData>* results = GS::vaManager.New<Polygon2DData>();
};

TEST_F(Polygon2DDataTest, InitZeroesAndFreeKillsEveryHandleTwiceSafely)
{
	Polygon2DData record;
	std::memset(&record, 0xAB, sizeof(record));
	InitPolygon2DData(&record);
	const Polygon2DData zero{};
	EXPECT_EQ(std::memcmp(&record, &zero, sizeof(record)), 0);

	const Int64 handles = BMTest::LiveHandleCount();
	record = Make({{Square, {{1, 1}, {1.5, 1}, {1, 1.5}}}, {}});
	EXPECT_EQ(BMTest::LiveHandleCount(), handles + 5);
	FreePolygon2DData(&record);
	EXPECT_EQ(BMTest::LiveHandleCount(), handles);
	EXPECT_EQ(std::memcmp(&record, &zero, sizeof(record)), 0);
	FreePolygon2DData(&record);
	FreePolygon2DData(nullptr);
}

TEST_F(Polygon2DDataTest, BoundBoxTakesInTheArcsBulges)
{
	struct Case {
		const char* name;
		Spec spec;
		Box2DData box;
	};
	// The sweep decides which extreme points of the circle count. For three quarters of a turn the
	// chord is 2, so r = 2 / (2 * sin(0.75 * Pi)) = sqrt(2). The quarter arc from (1, 0) to (0, 1)
	// has no extreme point between its ends, so the corners alone set the box.
	const Case cases[] = {
		{"square", {{Square}, {}}, {0, 0, 2, 2}},
		{"half circle outwards", {{Square}, {{2, 3, Pi}}}, {0, 0, 3, 2}},
		{"half circle inwards", {{Square}, {{2, 3, -Pi}}}, {0, 0, 2, 2}},
		// Centre (3, 1): the arc passes below, right of and above it.
		{"three quarters of a turn", {{Square}, {{2, 3, 1.5 * Pi}}}, {0, 1 - std::sqrt(2.0), 3 + std::sqrt(2.0), 1 + std::sqrt(2.0)}},
		{"quarter arc passing no axis point", {{{{1, 0}, {0, 1}, {0, 0}}}, {{1, 2, Pi / 2}}}, {0, 0, 1, 1}},
		{"circle of two arcs", {{{{1, 0}, {-1, 0}}}, {{1, 2, Pi}, {2, 3, Pi}}}, {-1, -1, 1, 1}},
	};
	for (const Case& c : cases) {
		Polygon2DData record = Make(c.spec);
		Box2DData box;
		GetPolygon2DDataBoundBox(record, &box);
		EXPECT_NEAR(box.xMin, c.box.xMin, 1e-9) << c.name;
		EXPECT_NEAR(box.yMin, c.box.yMin, 1e-9) << c.name;
		EXPECT_NEAR(box.xMax, c.box.xMax, 1e-9) << c.name;
		EXPECT_NEAR(box.yMax, c.box.yMax, 1e-9) << c.name;
		FreePolygon2DData(&record);
	}
}

TEST_F(Polygon2DDataTest, OrientReversesOnlyWronglyTurnedContours)
{
	// A clockwise outline with an arc on its first edge and a counter-clockwise hole.
	Polygon2DData record = Make({{{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}, {{1, 2, -0.5}}});
	const double area = Area(record);
	ASSERT_EQ(OrientPolygon2DData(&record), 0);
	EXPECT_EQ(Coords(record), (std::vector<std::vector<double>>{
								  {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}));
	// The arc keeps its shape: it now ends where it began, turning the other way.
	EXPECT_EQ(Arcs(record), (std::vector<std::vector<double>>{{4, 5, 0.5}}));
	// The data moves with its coordinates, within each contour. Index i of the first contour
	// becomes 6 - i, which is why the arc from 1 to 2 now runs from 4 to 5.
	EXPECT_EQ(VertexData(record), (std::vector<Int32>{105, 104, 103, 102, 101, 110, 109, 108, 107, 106}));
	EXPECT_NEAR(Area(record), -area, 1e-12);

	// Oriented now: a second call changes no byte.
	std::vector<char> before(*record.vertices, *record.vertices + BMGetHandleSize(record.vertices));
	ASSERT_EQ(OrientPolygon2DData(&record), 0);
	EXPECT_EQ(std::vector<char>(*record.vertices, *record.vertices + BMGetHandleSize(record.vertices)), before);
	EXPECT_EQ(Arcs(record), (std::vector<std::vector<double>>{{4, 5, 0.5}}));
	FreePolygon2DData(&record);

	Polygon2DData empty;
	InitPolygon2DData(&empty);
	EXPECT_EQ(OrientPolygon2DData(&empty), 0) << "no contour, nothing to turn";
	EXPECT_EQ(OrientPolygon2DData(nullptr), ErrBadPolygonData);
}

TEST_F(Polygon2DDataTest, RecordWithoutArcsNeedsNoArcHandle)
{
	// A clockwise square: its box is found and it is turned, with no arc handle at all.
	Polygon2DData record = Make({{{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}, {}});
	// nArcs is 0, so neither call may look into the handle, and turning the contour must not make
	// one.
	BMKillHandle(&record.arcs);
	Box2DData box;
	GetPolygon2DDataBoundBox(record, &box);
	EXPECT_EQ(box.xMax, 2.0);
	EXPECT_EQ(box.yMax, 2.0);
	ASSERT_EQ(OrientPolygon2DData(&record), 0);
	EXPECT_EQ(Coords(record), (std::vector<std::vector<double>>{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}));
	EXPECT_EQ(record.arcs, nullptr);
	FreePolygon2DData(&record);
}

TEST_F(Polygon2DDataTest, StraightEdgeMovesAndItsStraightNeighboursFollow)
{
	Polygon2DData record = Make({{Square}, {}});
	// Edge 2 is the right side; a negative offset moves it to its right, out of the square.
	ASSERT_EQ(OffsetPolygon2DDataEdge(record, 2, -1.0, results), 0);
	ASSERT_EQ(results->GetCount(), 1);
	const Polygon2DData& moved = (*results)[1];
	EXPECT_EQ(Coords(moved), (std::vector<std::vector<double>>{{0, 0}, {3, 0}, {3, 2}, {0, 2}, {0, 0}}));
	EXPECT_EQ(VertexData(moved), (std::vector<Int32>{101, 102, 103, 104, 105}));
	EXPECT_EQ(Ends(moved), std::vector<Int32>{5});
	EXPECT_EQ(moved.status & 7u, 7u);
	EXPECT_EQ(moved.boundBox.xMax, 3.0);
	EXPECT_NE(moved.vertices, record.vertices);

	// Inwards by 0.5.
	ASSERT_EQ(OffsetPolygon2DDataEdge(record, 2, 0.5, results), 0);
	// The right side goes from x = 2 to 1.5, leaving 1.5 * 2 = 3. The polygon is appended behind
	// the first result.
	EXPECT_DOUBLE_EQ(Area((*results)[2]), 3.0);
	FreePolygon2DData(&record);
}

TEST_F(Polygon2DDataTest, ConnectorsJoinParallelAndArcNeighbours)
{
	struct Case {
		const char* name;
		Spec spec;
		Int32 edge;
		double offset;
		std::vector<std::vector<double>> coords;
		std::vector<std::vector<double>> arcs;
		std::vector<Int32> data;
	};
	// A straight neighbour at an angle is stretched to the moved edge; an arc or a parallel
	// neighbour stays put, and a connector bridges the gap, its new coordinate having vertex data
	// 0. In the first case (0, 0) just moves to (0, -1), while the arc at (2, 0) needs a connector
	// from (2, -1), so its indices go from 2, 3 to 3, 4. Offsetting an arc changes its radius, not
	// its angle.
	const Case cases[] = {
		{"straight edge beside an arc", DShape, 1, -1.0,
		 {{0, -1}, {2, -1}, {2, 0}, {2, 2}, {0, 2}, {0, -1}}, {{3, 4, Pi}}, {101, 0, 102, 103, 104, 105}},
		{"arc outwards", DShape, 2, -0.5,
		 {{0, 0}, {2, 0}, {2, -0.5}, {2, 2.5}, {2, 2}, {0, 2}, {0, 0}}, {{3, 4, Pi}}, {101, 102, 0, 0, 103, 104, 105}},
		{"arc inwards", DShape, 2, 0.5,
		 {{0, 0}, {2, 0}, {2, 0.5}, {2, 1.5}, {2, 2}, {0, 2}, {0, 0}}, {{3, 4, Pi}}, {101, 102, 0, 0, 103, 104, 105}},
		{"collinear neighbour", {{{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}}, {}}, 1, -1.0,
		 {{0, -1}, {1, -1}, {1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, -1}}, {}, {101, 0, 102, 103, 104, 105, 106}},
		{"circle of two arcs", {{{{1, 0}, {-1, 0}}}, {{1, 2, Pi}, {2, 3, Pi}}}, 1, -1.0,
		 {{1, 0}, {2, 0}, {-2, 0}, {-1, 0}, {1, 0}}, {{2, 3, Pi}, {4, 5, Pi}}, {101, 0, 0, 102, 103}},
	};
	for (const Case& c : cases) {
		Polygon2DData record = Make(c.spec);
		ASSERT_EQ(OffsetPolygon2DDataEdge(record, c.edge, c.offset, results), 0) << c.name;
		const Polygon2DData& moved = (*results)[results->GetCount()];
		const auto coords = Coords(moved);
		ASSERT_EQ(coords.size(), c.coords.size()) << c.name;
		for (std::size_t k = 0; k < coords.size(); ++k) {
			EXPECT_NEAR(coords[k][0], c.coords[k][0], 1e-12) << c.name << " coordinate " << k + 1;
			EXPECT_NEAR(coords[k][1], c.coords[k][1], 1e-12) << c.name << " coordinate " << k + 1;
		}
		EXPECT_EQ(Arcs(moved), c.arcs) << c.name;
		EXPECT_EQ(VertexData(moved), c.data) << c.name;
		FreePolygon2DData(&record);
	}
	// Results count from 1 in case order. Case 2 widens the half circle from radius 1 to 1.5, so
	// 1.5 * 1.5 * Pi / 2 = 1.125 * Pi joins the square's 4. In case 5 one half keeps radius 1 and
	// the other gets 2.
	EXPECT_NEAR(Area((*results)[2]), 4 + 1.125 * Pi, 1e-12);
	EXPECT_NEAR(Area((*results)[5]), Pi / 2 + 2 * Pi, 1e-12);
}

TEST_F(Polygon2DDataTest, OtherContoursAreCopiedBehindTheChangedOne)
{
	// Outer contour with a collinear vertex, so that the offset adds one; an arc in the hole.
	Polygon2DData record =
		Make({{{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, {{8, 9, -0.5}}});
	ASSERT_EQ(OffsetPolygon2DDataEdge(record, 1, -1.0, results), 0);
	const Polygon2DData& moved = (*results)[1];
	// The first contour grows from 6 coordinates to 7 by the connector at (2, 0), so the hole's
	// end moves from 11 to 12 and its arc from 8, 9 to 9, 10. The hole's vertex data stays the
	// same.
	EXPECT_EQ(Ends(moved), (std::vector<Int32>{7, 12}));
	EXPECT_EQ(Arcs(moved), (std::vector<std::vector<double>>{{9, 10, -0.5}}));
	const auto coords = Coords(moved);
	EXPECT_EQ(coords[7], (std::vector<double>{1, 1}));
	EXPECT_EQ(VertexData(moved)[7], 107);
	EXPECT_EQ(VertexData(moved)[11], 111);

	// Offset 0 answers a copy.
	ASSERT_EQ(OffsetPolygon2DDataEdge(record, 3, 0.0, results), 0);
	const Polygon2DData& copy = (*results)[2];
	EXPECT_EQ(Coords(copy), Coords(record));
	EXPECT_EQ(Arcs(copy), Arcs(record));
	EXPECT_EQ(Ends(copy), Ends(record));
	EXPECT_EQ(VertexData(copy), VertexData(record));
	EXPECT_NE(copy.vertices, record.vertices);
	FreePolygon2DData(&record);
}

TEST_F(Polygon2DDataTest, RefusedOffsetsAppendNothing)
{
	struct Case {
		const char* name;
		Spec spec;
		Int32 edge;
		double offset;
		GeometryErrCode error;
	};
	const Spec squareWithHole = {{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, {}};
	// Edge 5 of the square is its closing coordinate and starts no edge. The D's arc has radius 1,
	// so offsets 1 and 3 give 0 and -2. The right side moved by 3 lands at x = -1, where the
	// bottom edge would run backwards. The triangle's base raised by 2 reaches the apex and has no
	// length left. In the last case the arc's start moves from (0, 0) to (-0.5, 0), and the
	// connector lies on the edge from (-1, 0).
	const Case cases[] = {
		{"edge 0", {{Square}, {}}, 0, 1.0, ErrBadPolygonData},
		{"contour end", {{Square}, {}}, 5, 1.0, ErrBadPolygonData},
		{"beyond the coordinates", {{Square}, {}}, 6, 1.0, ErrBadPolygonData},
		{"end of the first of two contours", squareWithHole, 5, 1.0, ErrBadPolygonData},
		{"offset not a number", {{Square}, {}}, 1, std::nan(""), ErrBadPolygonData},
		{"arc radius to zero", DShape, 2, 1.0, ErrDegenerateEdge},
		{"arc radius below zero", DShape, 2, 3.0, ErrDegenerateEdge},
		{"edge moved past the opposite side reverses its neighbours", {{Square}, {}}, 2, 3.0, ErrDegenerateEdge},
		{"neighbours meet: the edge vanishes", {{{{0, 0}, {4, 0}, {2, 2}}}, {}}, 1, 2.0, ErrDegenerateEdge},
		{"new edge crosses the hole", squareWithHole, 2, 2.5, ErrSelfCrossing},
		{"connector runs back along its neighbour", {{{{-1, 0}, {0, 0}, {2, 0}, {2, 2}, {-1, 2}}}, {{2, 3, Pi}}}, 2, -0.5,
		 ErrSelfCrossing},
	};
	for (const Case& c : cases) {
		Polygon2DData record = Make(c.spec);
		const Int64 handles = BMTest::LiveHandleCount();
		EXPECT_EQ(OffsetPolygon2DDataEdge(record, c.edge, c.offset, results), c.error) << c.name;
		EXPECT_EQ(results->GetCount(), 0) << c.name;
		EXPECT_EQ(BMTest::LiveHandleCount(), handles) << c.name;
		FreePolygon2DData(&record);
	}

	Polygon2DData record = Make({{Square}, {}});
	EXPECT_EQ(OffsetPolygon2DDataEdge(record, 1, 1.0, nullptr), ErrBadPolygonData);
	BMKillHandle(&record.contourEnds);
	EXPECT_EQ(OffsetPolygon2DDataEdge(record, 1, 1.0, results), ErrBadPolygonData) << "no contour ends";
	FreePolygon2DData(&record);

	struct Malformed {
		const char* name;
		void (*spoil)(Polygon2DData&);
	};
	// The record spoiled here has 5 + 4 = 9 coordinates and contour ends 5 and 9. Coordinate 5
	// closes the first contour and 6 opens the second, an end of 12 exceeds the 9 after it, and 11
	// vertices are more than were stored. The handles stay in place, so the record can still be
	// freed.
	const Malformed malformed[] = {
		{"arc across two contours", [](Polygon2DData& r) { reinterpret_cast<PolyArcRec*>(*r.arcs)[1] = {5, 6, 1.0}; }},
		{"arc not an edge", [](Polygon2DData& r) { reinterpret_cast<PolyArcRec*>(*r.arcs)[1] = {1, 3, 1.0}; }},
		{"falling contour ends", [](Polygon2DData& r) { reinterpret_cast<Int32*>(*r.contourEnds)[1] = 12; }},
		{"more coordinates than the handle holds", [](Polygon2DData& r) { r.nVertices = 11; }},
		{"a negative count", [](Polygon2DData& r) { r.nArcs = -1; }},
	};
	for (const Malformed& m : malformed) {
		record = Make({{Square, {{1, 1}, {1, 2}, {2, 1}}}, {{1, 2, 1.0}}});
		m.spoil(record);
		EXPECT_EQ(OffsetPolygon2DDataEdge(record, 1, 1.0, results), ErrBadPolygonData) << m.name;
		EXPECT_EQ(OrientPolygon2DData(&record), ErrBadPolygonData) << m.name;
		// Starts at 1 so that the 0 expected below must come from the call.
		Box2DData box{1, 1, 1, 1};
		GetPolygon2DDataBoundBox(record, &box);
		EXPECT_EQ(box.xMax, 0.0) << m.name;
		FreePolygon2DData(&record);
	}
}

TEST_F(Polygon2DDataTest, FailedAllocationThrowsAndLeavesNothing)
{
	Polygon2DData record = Make(DShape);
	const Int64 handles = BMTest::LiveHandleCount();
	Int64 n = 1;
	// Fails the first allocation, then the second and so on until the call gets through, so each
	// point where memory can run out is tried once.
	for (;; ++n) {
		BMTest::FailNthAllocation(n);
		try {
			OffsetPolygon2DDataEdge(record, 2, -0.5, results);
		} catch (const GS::OutOfMemoryException&) {
			EXPECT_EQ(results->GetCount(), 0) << n;
			EXPECT_EQ(BMTest::LiveHandleCount(), handles) << n;
			continue;
		}
		// Past the operation's last allocation the failure stays armed.
		EXPECT_TRUE(BMTest::FailurePending()) << "allocation " << n << " failed but no exception left";
		// Otherwise the armed failure would strike a later allocation.
		BMTest::ClearFailures();
		break;
	}
	// Passes 1 to 6 each fail at one allocation and the seventh succeeds, so a change in how many
	// allocations the offset makes changes this number.
	EXPECT_EQ(n, 7) << "four arrays, the extra copy and the result array's growth";
	EXPECT_EQ(results->GetCount(), 1);
	FreePolygon2DData(&record);
}

}  // namespace

}  // namespace polygon2_d_data_test
}  // namespace
