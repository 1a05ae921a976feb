// The polygon memo against the host's polygon handles: what Store writes (coordinates with the
// closing repeat and the marker, contour ends, arcs, ids, z), what Load rebuilds, and the blocks
// it refuses to read past.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/memos/PolygonConstructor.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace polygon_memo_test {

using namespace morvanix;

namespace {

// The angle belongs to the edge that arrives at the vertex from the one before it. On a closed
// contour the first vertex therefore carries the angle of the closing edge.
struct Vertex {
	double x, y;
	Int32 id;
	double angle;
	double z;
};

// A contour of the given vertices.
std::unique_ptr<CadPolygon> Contour(const std::vector<Vertex>& vertices, bool closed = true)
{
	// The count is given up front, but the vertices are appended one by one and belong to the
	// polygon from then on.
	std::unique_ptr<CadPolygon> polygon(new CadPolygon(static_cast<Int32>(vertices.size()), 1, closed));
	for (const Vertex& v : vertices)
		polygon->Append(new PolyPoint(CadPoint(v.x, v.y, v.z), v.angle, v.id));
	return polygon;
}

// Straight edges, ids 1 to 4 and no heights. Tests that need arcs or heights change a copy of it.
const std::vector<Vertex> Square = {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {1, 1, 3, 0, 0}, {0, 1, 4, 0, 0}};

// A memo that stores what it is given; its counts are what it stored.
class OutlineMemo : public PolygonMemo {
public:
	// Does nothing, because the tests fill the store themselves and call Load directly.
	void LoadFrom(UInt32, MemoStore*&) override {}
	// Load takes its counts from here, so a test that loads through this class must first put the
	// right counts into GetCounts().
	PolygonCounts GetStoredCounts(MemoStore&) override { return *GetCounts(); }
};

// Copies a handle's content into a vector, with the entry count taken from the handle's byte size.
// Handles point to a pointer, hence the single dereference to reach the data. As a copy, the
// result stays valid when the store later replaces or frees the handle.
template <typename T>
std::vector<T> Entries(GSHandle handle)
{
	std::vector<T> entries(static_cast<std::size_t>(MemHandleSize(handle)) / sizeof(T));
	if (!entries.empty())
		std::memcpy(entries.data(), *handle, entries.size() * sizeof(T));
	return entries;
}

class PolygonMemoTest : public sim::SimHostTest {
protected:
	// Stores the polygon into the store; its counts.
	PolygonCounts StorePolygon(const CadPolygon& polygon)
	{
		// The memo lasts for this call only. What it wrote stays in the fixture's store, and its
		// counts are returned by value because a reload needs them.
		OutlineMemo memo;
		memo.NewPolygon(polygon);
		EXPECT_TRUE(memo.Store(store));
		return *memo.GetCounts();
	}
	// Loads what the store holds with the counts; the polygon or null.
	std::unique_ptr<CadPolygon> Reload(const PolygonCounts& counts)
	{
		// The handles are read against these counts, so a test can pass false ones to see them
		// refused.
		PolygonConstructor reader(counts);
		reader.Load(store);
		EXPECT_EQ(reader.IsLoaded(), reader.GetPolygon() != nullptr);
		CadPolygon* loaded = reader.GetPolygon();
		if (loaded == nullptr)
			return nullptr;
		// The loaded polygon belongs to the reader, which ends with this function, so the caller
		// gets a copy.
		std::unique_ptr<CadPolygon> copy(new CadPolygon(*loaded));
		// Set on a successful load only; after a null result it still holds the value from an
		// earlier one.
		hadIds = reader.HasVertexIds();
		return copy;
	}
	std::vector<PolygonCoordRecord> Coordinates() { return Entries<PolygonCoordRecord>(store.Get(1)); }
	std::vector<Int32> Ends() { return Entries<Int32>(store.Get(3)); }
	std::vector<PolygonArcRecord> Arcs() { return Entries<PolygonArcRecord>(store.Get(5)); }
	std::vector<Int32> Ids() { return Entries<Int32>(store.Get(7)); }

	static void ExpectVertices(const CadPolygon& polygon, const std::vector<Vertex>& expected)
	{
		// The assertion leaves this helper when the counts differ, so the loop does not ask for
		// vertices that are not there. The calling test goes on.
		ASSERT_EQ(polygon.GetCount(), static_cast<Int32>(expected.size()));
		for (std::size_t i = 0; i < expected.size(); ++i) {
			const PolyPoint& v = *polygon.GetVertex(static_cast<Int32>(i));
			EXPECT_DOUBLE_EQ(v.GetX(), expected[i].x) << i;
			EXPECT_DOUBLE_EQ(v.GetY(), expected[i].y) << i;
			EXPECT_EQ(v.GetVertexId(), expected[i].id) << i;
			EXPECT_DOUBLE_EQ(v.GetAngle(), expected[i].angle) << i;
			EXPECT_DOUBLE_EQ(v.GetZ(), expected[i].z) << i;
		}
	}

	// One store serves the whole test, so a second StorePolygon meets the handles of the first and
	// has to replace them.
	ElementMemoStore store;
	bool hadIds = false;
};

// A closed contour is stored from its last vertex on, so that reading it from the second stored
// coordinate gives it back starting where it started: stored back, it writes the same bytes.
TEST_F(PolygonMemoTest, AUnitSquareStoresFiveCoordinatesAndReloadsStartingWhereItStarted)
{
	const std::unique_ptr<CadPolygon> square = Contour(Square);
	// Stored as the id at entry 0, from which the reload gives it back.
	square->SetLastVertexId(4);
	const PolygonCounts counts = StorePolygon(*square);
	// Four vertices and the closing repeat. The handle has one entry more, because entry 0 is a
	// marker that the count leaves out.
	EXPECT_EQ(counts.coordinateCount, 5);
	EXPECT_EQ(counts.contourCount, 1);
	EXPECT_EQ(counts.arcCount, 0);
	const std::vector<PolygonCoordRecord> coordinates = Coordinates();
	ASSERT_EQ(coordinates.size(), 6u);
	// An x of 0.0 in entry 0 marks a closed contour; an open one has -1.0 there.
	EXPECT_EQ(coordinates[0].x, 0.0);
	EXPECT_EQ(coordinates[0].y, 0.0);
	EXPECT_EQ(coordinates[5].x, coordinates[1].x);
	EXPECT_EQ(coordinates[5].y, coordinates[1].y);
	// Entry 0 is a leading zero; after it comes the index of each contour's last coordinate. A
	// contour starts one past the previous end, so this one covers 1 to 5.
	EXPECT_EQ(Ends(), (std::vector<Int32>{0, 5}));
	EXPECT_EQ(store.Get(5), nullptr) << "no arc handle";
	EXPECT_EQ(coordinates[2].x, Square[0].x);
	EXPECT_EQ(coordinates[2].y, Square[0].y);
	// Entry 0 is the last vertex id. The vertices follow from the last one on, 4, 1, 2, 3, and
	// then 4 again as the repeat.
	EXPECT_EQ(Ids(), (std::vector<Int32>{4, 4, 1, 2, 3, 4}));

	const std::unique_ptr<CadPolygon> back = Reload(counts);
	ASSERT_NE(back, nullptr);
	EXPECT_TRUE(back->IsClosed());
	EXPECT_TRUE(hadIds);
	EXPECT_EQ(back->GetLastVertexId(), 4);
	EXPECT_EQ(back->GetSubPolygonCount(), 0);
	ExpectVertices(*back, Square);

	// Stored back, the same coordinates and ids.
	const std::vector<PolygonCoordRecord> first = Coordinates();
	const std::vector<Int32> firstIds = Ids();
	StorePolygon(*back);
	const std::vector<PolygonCoordRecord> second = Coordinates();
	ASSERT_EQ(second.size(), first.size());
	// Compares bytes rather than values, so a polygon that is loaded and stored unchanged leaves
	// the host's data as it was.
	EXPECT_EQ(std::memcmp(second.data(), first.data(), first.size() * sizeof first[0]), 0);
	EXPECT_EQ(Ids(), firstIds);
}

TEST_F(PolygonMemoTest, AHoleBecomesASecondContourAndASubPolygonAgainWithItsIds)
{
	std::unique_ptr<CadPolygon> outline = Contour({{0, 0, 1, 0, 0}, {10, 0, 2, 0, 0}, {10, 10, 3, 0, 0}, {0, 10, 4, 0, 0}});
	const std::vector<Vertex> hole = {{2, 2, 5, 0, 0}, {2, 4, 6, 0, 0}, {4, 4, 7, 0, 0}, {4, 2, 8, 0, 0}};
	// Given null, the outline makes the contour itself and returns it. It stays the outline's
	// property, so the test does not delete it.
	CadPolygon* added = outline->AddSubPolygon(nullptr);
	for (const Vertex& v : hole)
		added->Append(new PolyPoint(CadPoint(v.x, v.y, 0), 0, v.id));
	// An empty contour is left out, counts included.
	outline->AddSubPolygon(nullptr);
	const PolygonCounts counts = StorePolygon(*outline);
	// Each contour adds its four vertices and a repeat, 5 + 5 = 10.
	EXPECT_EQ(counts.coordinateCount, 10);
	EXPECT_EQ(counts.contourCount, 2);
	EXPECT_EQ(Ends(), (std::vector<Int32>{0, 5, 10}));
	// Entry 0 is 0 because no last vertex id was set on this outline. The hole takes entries 6 to
	// 10, again from its last vertex on: 8, 5, 6, 7, 8.
	EXPECT_EQ(Ids(), (std::vector<Int32>{0, 4, 1, 2, 3, 4, 8, 5, 6, 7, 8}));

	const std::unique_ptr<CadPolygon> back = Reload(counts);
	ASSERT_NE(back, nullptr);
	ASSERT_EQ(back->GetSubPolygonCount(), 1);
	EXPECT_TRUE(back->GetSubPolygon(0)->IsClosed());
	ExpectVertices(*back->GetSubPolygon(0), hole);
}

// Every contour after the first is read as closed, so an open hole is stored with its repeat too:
// none of its vertices is lost.
TEST_F(PolygonMemoTest, AnOpenHoleKeepsEveryVertex)
{
	std::unique_ptr<CadPolygon> outline = Contour(Square);
	CadPolygon* hole = outline->AddSubPolygon(new CadPolygon(3, 0, false));
	const std::vector<Vertex> corners = {{0.2, 0.2, 0, 0, 0}, {0.4, 0.2, 0, 0, 0}, {0.4, 0.4, 0, 0, 0}};
	for (const Vertex& v : corners)
		hole->Append(new PolyPoint(CadPoint(v.x, v.y, 0), 0, 0));
	const PolygonCounts counts = StorePolygon(*outline);
	// The square takes 5 and the open hole 3 + 1 = 4. Without the repeat, the reader would take
	// the hole's last corner for the repeat and drop it.
	EXPECT_EQ(counts.coordinateCount, 9);
	EXPECT_EQ(Ends(), (std::vector<Int32>{0, 5, 9}));
	const std::unique_ptr<CadPolygon> back = Reload(counts);
	ASSERT_NE(back, nullptr);
	ASSERT_EQ(back->GetSubPolygonCount(), 1);
	const CadPolygon& read = *back->GetSubPolygon(0);
	ASSERT_EQ(read.GetCount(), 3);
	for (Int32 i = 0; i < 3; ++i) {
		EXPECT_DOUBLE_EQ(read.GetVertex(i)->GetX(), corners[static_cast<std::size_t>(i)].x) << i;
		EXPECT_DOUBLE_EQ(read.GetVertex(i)->GetY(), corners[static_cast<std::size_t>(i)].y) << i;
	}
}

TEST_F(PolygonMemoTest, ArcsIncludingTheClosingEdgeSurviveAStoreAndLoad)
{
	std::vector<Vertex> vertices = Square;
	vertices[0].angle = 0.5;   // the closing edge, from the last vertex back to the first
	vertices[2].angle = -0.3;
	vertices[3].angle = 5e-6;  // straight within the tolerance
	// Vertices 0 and 2 give arcs; the angle of 5e-6 on vertex 3 counts as straight and gets no
	// record.
	const PolygonCounts counts = StorePolygon(*Contour(vertices));
	EXPECT_EQ(counts.arcCount, 2);
	// Stored indices 1 to 4 hold vertices 3, 0, 1 and 2. The arc into vertex 0 therefore runs from
	// 1 to 2, and the one into vertex 2 from 3 to 4.
	const std::vector<PolygonArcRecord> arcs = Arcs();
	ASSERT_EQ(arcs.size(), 2u);
	// The closing edge comes first: the contour is stored from its last vertex on.
	EXPECT_EQ(arcs[0].begin, 1);
	EXPECT_EQ(arcs[0].end, 2);
	EXPECT_EQ(arcs[0].angle, 0.5);
	EXPECT_EQ(arcs[1].begin, 3);
	EXPECT_EQ(arcs[1].end, 4);
	EXPECT_EQ(arcs[1].angle, -0.3);
	const std::unique_ptr<CadPolygon> back = Reload(counts);
	ASSERT_NE(back, nullptr);
	// The tiny angle was not stored, so it comes back as exactly zero.
	vertices[3].angle = 0.0;
	ExpectVertices(*back, vertices);
}

TEST_F(PolygonMemoTest, AnOpenChainHasTheOpenMarkerAndNoRepeat)
{
	const std::vector<Vertex> chain = {{0, 0, 1, 0, 0}, {3, 0, 2, 0.2, 0}, {3, 3, 3, 0, 0}};
	const PolygonCounts counts = StorePolygon(*Contour(chain, false));
	// An open first contour has no repeat: three coordinates, and four entries with the marker.
	EXPECT_EQ(counts.coordinateCount, 3);
	const std::vector<PolygonCoordRecord> coordinates = Coordinates();
	ASSERT_EQ(coordinates.size(), 4u);
	// The marker is what tells the reader that the contour is open, since the contour ends look
	// the same for either kind.
	EXPECT_EQ(coordinates[0].x, -1.0);
	EXPECT_EQ(coordinates[0].y, 0.0);
	EXPECT_EQ(Ends(), (std::vector<Int32>{0, 3}));
	const std::unique_ptr<CadPolygon> back = Reload(counts);
	ASSERT_NE(back, nullptr);
	EXPECT_FALSE(back->IsClosed());
	ExpectVertices(*back, chain);
}

TEST_F(PolygonMemoTest, HeightsGoIntoThePerVertexDoublesOnlyWhenTheBlockHadThem)
{
	std::vector<Vertex> vertices = Square;
	for (std::size_t i = 0; i < vertices.size(); ++i)
		vertices[i].z = 1.5 + static_cast<double>(i);
	const std::unique_ptr<CadPolygon> square = Contour(vertices);
	PolygonCounts counts = StorePolygon(*square);
	// With no handle in this slot beforehand, Store creates none and the heights are lost, so the
	// reload gives zeros.
	EXPECT_EQ(store.Get(ElementMemoStore::VertexDoublesGet), nullptr);
	std::vector<Vertex> flat = vertices;
	for (Vertex& v : flat)
		v.z = 0.0;
	ExpectVertices(*Reload(counts), flat);

	*store.Address(ElementMemoStore::VertexDoublesAddress) = MemAllocHandle(8);
	// The handle just put into the slot is far too small for the heights, but its presence is
	// enough: Store replaces it with one of the right size.
	counts = StorePolygon(*square);
	// Laid out like the coordinates: an unused entry 0, the last vertex's 4.5, the others in
	// order, and the repeat.
	EXPECT_EQ(Entries<double>(store.Get(15)), (std::vector<double>{0.0, 4.5, 1.5, 2.5, 3.5, 4.5}));
	ExpectVertices(*Reload(counts), vertices);
}

TEST_F(PolygonMemoTest, WithoutVertexIdsThePolygonNumbersItsVertices)
{
	const PolygonCounts counts = StorePolygon(*Contour(Square));
	// Vertex ids are optional, so a missing handle must not stop the load, unlike a handle that is
	// too short.
	MemFreeHandle(*store.Address(ElementMemoStore::VertexIdsAddress));
	const std::unique_ptr<CadPolygon> back = Reload(counts);
	ASSERT_NE(back, nullptr);
	EXPECT_FALSE(hadIds);
	std::vector<Int32> ids;
	for (Int32 i = 0; i < back->GetCount(); ++i)
		ids.push_back(back->GetVertex(i)->GetVertexId());
	// Sorted because the test asks for the ids 1 to 4 without saying which vertex gets which.
	std::sort(ids.begin(), ids.end());
	EXPECT_EQ(ids, (std::vector<Int32>{1, 2, 3, 4}));
}

TEST_F(PolygonMemoTest, HandlesSmallerThanTheCountsNeedGiveNoPolygon)
{
	std::vector<Vertex> vertices = Square;
	// One arc is needed so that there is an arc handle to shorten.
	vertices[2].angle = 0.4;
	const std::unique_ptr<CadPolygon> square = Contour(vertices);
	// Each handle in turn one byte short of what the counts promise.
	for (Int32 slot : {ElementMemoStore::CoordinatesAddress, ElementMemoStore::ContourEndsAddress,
					   ElementMemoStore::ArcsAddress, ElementMemoStore::VertexIdsAddress,
					   ElementMemoStore::VertexDoublesAddress}) {
		SCOPED_TRACE(slot);
		*store.Address(ElementMemoStore::VertexDoublesAddress) = MemAllocHandle(8);
		// Storing anew makes the handles whole again after the previous round shortened one. The
		// heights handle has to be in place before this, or Store would write no heights to
		// shorten.
		const PolygonCounts counts = StorePolygon(*square);
		GSHandle* handle = store.Address(slot);
		// One byte less leaves the last entry incomplete, so the size check has to work in bytes;
		// rounding up to entries would let it through.
		MemResizeHandleByCopy(*handle, MemHandleSize(*handle) - 1);
		EXPECT_EQ(Reload(counts), nullptr);
		// Frees the handle that the next round would otherwise overwrite in the slot.
		MemFreeHandle(*store.Address(ElementMemoStore::VertexDoublesAddress));
	}
	// Counts the handles do not hold, a missing handle.
	const PolygonCounts counts = StorePolygon(*square);
	// From here on the handles are intact and the counts are wrong. One coordinate or one arc more
	// than stored must be refused before the reader runs past a handle's end.
	PolygonCounts more = counts;
	++more.coordinateCount;
	EXPECT_EQ(Reload(more), nullptr);
	more = counts;
	++more.arcCount;
	EXPECT_EQ(Reload(more), nullptr);
	more = counts;
	// An arc count may be zero, but a contour count may not, and a negative count is refused as
	// well.
	more.contourCount = 0;
	EXPECT_EQ(Reload(more), nullptr);
	more = counts;
	more.arcCount = -1;
	EXPECT_EQ(Reload(more), nullptr);
	MemFreeHandle(*store.Address(ElementMemoStore::ContourEndsAddress));
	EXPECT_EQ(Reload(counts), nullptr);
}

TEST_F(PolygonMemoTest, ContourEndsPastTheCoordinatesStopTheLoadAndTheFirstArcForAnEndWins)
{
	std::unique_ptr<CadPolygon> outline = Contour(Square);
	CadPolygon* hole = outline->AddSubPolygon(nullptr);
	// The hole is the square shrunk to a quarter and moved inside it, from 0.25 to 0.5, with ids 5
	// to 8.
	for (const Vertex& v : Square)
		hole->Append(new PolyPoint(CadPoint(v.x / 4 + 0.25, v.y / 4 + 0.25, 0), 0, v.id + 4));
	const PolygonCounts counts = StorePolygon(*outline);
	// Points straight into the handle's memory, so the ends can be spoiled between loads. It stays
	// usable only while no StorePolygon replaces the handle.
	Int32* ends = reinterpret_cast<Int32*>(**store.Address(ElementMemoStore::ContourEndsAddress));

	// The second contour should end at 10. An end of 1000 lies past the coordinates, so reading
	// stops there and keeps the first contour.
	ends[2] = 1000;
	std::unique_ptr<CadPolygon> back = Reload(counts);
	ASSERT_NE(back, nullptr) << "the contours before it stay";
	EXPECT_EQ(back->GetSubPolygonCount(), 0);
	// Now the first contour is the bad one, and with nothing before it there is no polygon to
	// keep.
	ends[1] = -7;
	EXPECT_EQ(Reload(counts), nullptr);
	// Puts the true ends back, so that the arcs are the one thing changed below.
	ends[1] = 5;
	ends[2] = 10;

	// Two arc records for one end: the first one's angle.
	PolygonCounts arcs = counts;
	// The outline was stored without arcs, so both the count and the handle are supplied by hand.
	arcs.arcCount = 2;
	GSHandle* handle = store.Address(ElementMemoStore::ArcsAddress);
	*handle = MemAllocHandle(2 * sizeof(PolygonArcRecord));
	const PolygonArcRecord records[2] = {{2, 3, 0.7}, {2, 3, -0.9}};
	std::memcpy(**handle, records, sizeof records);
	back = Reload(arcs);
	ASSERT_NE(back, nullptr);
	// Stored index 3 is vertex 1, because the contour is stored from its last vertex on. It takes
	// 0.7 from the first record and ignores the -0.9.
	EXPECT_DOUBLE_EQ(back->GetVertex(1)->GetAngle(), 0.7);
}

TEST_F(PolygonMemoTest, StoringTwiceReplacesTheHandlesAndWithoutContentWritesNothing)
{
	const std::unique_ptr<CadPolygon> square = Contour(Square);
	std::vector<Vertex> arc = Square;
	arc[1].angle = 1.0;
	// Leaves an arc handle behind. The next polygon has no arcs, and a stale handle would no
	// longer match its count of 0.
	StorePolygon(*Contour(arc));
	ASSERT_NE(store.Get(5), nullptr);
	const PolygonCounts counts = StorePolygon(*square);
	EXPECT_EQ(store.Get(5), nullptr) << "the old arcs are freed";
	EXPECT_NE(Reload(counts), nullptr);

	OutlineMemo empty;
	EXPECT_FALSE(empty.Store(store));
	// The polygon passed in is gone after this statement, so the memo must have copied it.
	empty.NewPolygon(*Contour({{0, 0, 1, 0, 0}}));
	EXPECT_FALSE(empty.Store(store)) << "one vertex is no content";
	PolygonData data;
	// Counts of zero describe no polygon, so nothing is allocated for them.
	EXPECT_FALSE(empty.AllocateHandles(store, PolygonCounts(), data));
}

// One reader loads polygons of other sizes in turn, its vertices taken from shared host blocks: each
// load holds exactly the stored vertices, and a vertex taken out of a loaded polygon outlives the
// memo's later loads and the memo itself, freed (the fixture checks) only with the caller's delete.
TEST_F(PolygonMemoTest, ReloadingOverALargerOrSmallerPolygonKeepsExactlyItsVertices)
{
	// Builds a regular ring with consecutive ids. Every third vertex has an arc, starting with
	// vertex 0, so the closing edge is curved too.
	const auto ring = [](Int32 n, double radius, Int32 firstId) {
		std::vector<Vertex> vertices;
		for (Int32 i = 0; i < n; ++i) {
			const double a = 6.283185307179586 * i / n;
			vertices.push_back({radius * std::cos(a), radius * std::sin(a), firstId + i, i % 3 == 0 ? 0.1 : 0.0, 0.0});
		}
		return vertices;
	};
	std::vector<std::unique_ptr<PolyPoint>> takenOut;
	std::unique_ptr<OutlineMemo> reader(new OutlineMemo);
	// The sizes go down and up in turn, so vertices left from a larger load, or too little room
	// after a smaller one, would show.
	for (const Int32 n : {300, 4, 1000, 3, 57}) {
		SCOPED_TRACE(n);
		const std::vector<Vertex> outer = ring(n, 100.0, 1);
		// The hole's ids go on after the outer ring's: for n = 4 the ring has 1 to 4 and the hole
		// 4 / 2 + 3 = 5 vertices, 5 to 9.
		const std::vector<Vertex> hole = ring(n / 2 + 3, 10.0, n + 1);
		std::unique_ptr<CadPolygon> polygon = Contour(outer);
		CadPolygon* added = polygon->AddSubPolygon(nullptr);
		for (const Vertex& v : hole)
			added->Append(new PolyPoint(CadPoint(v.x, v.y, 0), v.angle, v.id));
		polygon->SetLastVertexId(n + static_cast<Int32>(hole.size()));
		const PolygonCounts counts = StorePolygon(*polygon);
		*reader->GetCounts() = counts;
		// The counts must be in the reader before this call, because its GetStoredCounts simply
		// hands them back.
		reader->Load(store);
		CadPolygon* loaded = reader->GetPolygon();
		ASSERT_NE(loaded, nullptr);
		ExpectVertices(*loaded, outer);
		ASSERT_EQ(loaded->GetSubPolygonCount(), 1);
		ExpectVertices(*loaded->GetSubPolygon(0), hole);

		// The caller takes one vertex of each contour, putting a fresh one in its place.
		for (CadPolygon* contour : {loaded, loaded->GetSubPolygon(0)}) {
			// A reference to the polygon's own pointer, so the assignment below changes the
			// polygon. Once the slot is refilled, the old vertex has one owner, takenOut, and is
			// not deleted twice.
			PolyPoint*& slot = contour->GetVertexSlot(1);
			takenOut.emplace_back(slot);
			slot = new PolyPoint(*takenOut.back());
		}
	}
	// The memo goes first, while the taken vertices are still held. Reading them below shows that
	// they do not depend on memory the memo gave back.
	reader.reset();
	// Five sizes with two contours each. Even positions come from the outer ring and odd ones from
	// the hole.
	ASSERT_EQ(takenOut.size(), 10u);
	EXPECT_EQ(takenOut[0]->GetVertexId(), 2);
	// Vertex 1 of the first hole: its ids start at 301.
	EXPECT_EQ(takenOut[1]->GetVertexId(), 302);
	EXPECT_EQ(takenOut[8]->GetVertexId(), 2);
	// For n = 57 the hole has 57 / 2 + 3 = 31 vertices with ids from 58, so vertex 1 has 59.
	EXPECT_EQ(takenOut[9]->GetVertexId(), 59);
	EXPECT_DOUBLE_EQ(takenOut[8]->GetX(), ring(57, 100.0, 1)[1].x);
	EXPECT_DOUBLE_EQ(takenOut[9]->GetY(), ring(31, 10.0, 58)[1].y);
}

TEST_F(PolygonMemoTest, ACopyHoldsACopyOfThePolygon)
{
	OutlineMemo memo;
	// The memo takes over the released pointer and frees the polygon itself.
	memo.SetPolygon(Contour(Square).release());
	OutlineMemo copy(memo);
	ASSERT_NE(copy.GetPolygon(), nullptr);
	// Sharing one polygon between two memos would free it twice, so a copy has to hold its own.
	EXPECT_NE(copy.GetPolygon(), memo.GetPolygon());
	EXPECT_TRUE(copy.GetPolygon()->IsEqual(*memo.GetPolygon(), 1e-9));
	OutlineMemo assigned;
	assigned = memo;
	EXPECT_NE(assigned.GetPolygon(), memo.GetPolygon());
	OutlineMemo& same = assigned;
	// Assigning a memo to itself must not delete the polygon before it is copied.
	assigned = same;
	EXPECT_TRUE(assigned.IsLoaded());
	EXPECT_NE(assigned.GetPolygon(), nullptr);
	// Setting the polygon the memo already holds must not free it; the count below would otherwise
	// read freed memory.
	memo.SetPolygon(memo.GetPolygon());
	EXPECT_EQ(memo.GetPolygon()->GetCount(), 4);
}

TEST_F(PolygonMemoTest, AConstructorLoadsNothingOfItsOwn)
{
	// The outer braces matter: with parentheses this line would declare a function.
	PolygonConstructor constructor{PolygonCounts()};
	EXPECT_FALSE(constructor.EnsureLoaded(constructor.GetMaskBit()));
	EXPECT_EQ(constructor.GetPolygon(), nullptr);
	EXPECT_EQ(constructor.GetMaskBit(), 1u);
}

// A memo whose owner keeps the polygon header at byte 128 of its host record.
class HeaderMemo : public OutlineMemo {
public:
	// Returns a pointer into the record itself, so what Read writes through it lands in the
	// caller's record.
	PolygonCounts* RecordCounts(ElementRecord& record) override
	{
		return reinterpret_cast<PolygonCounts*>(reinterpret_cast<char*>(&record) + 128);
	}
};

TEST_F(PolygonMemoTest, ReadBringsANewRecordsHeaderInLineKeepingItsFourthWord)
{
	std::unique_ptr<ElementRecord> record(new ElementRecord);
	// Zeroed first, so a zero count after the first Read means that nothing was written.
	std::memset(static_cast<void*>(record.get()), 0, sizeof *record);
	HeaderMemo memo;
	memo.Read(*record);
	EXPECT_EQ(memo.RecordCounts(*record)->coordinateCount, 0) << "no polygon, nothing written";

	// A value of its own in the fourth word shows that Read fills the three counts one by one and
	// does not copy the whole header over.
	memo.RecordCounts(*record)->word = 77;
	memo.SetPolygon(Contour(Square).release());
	memo.Read(*record);
	const PolygonCounts& header = *memo.RecordCounts(*record);
	EXPECT_EQ(header.coordinateCount, 5) << "the closing repeat counts";
	EXPECT_EQ(header.contourCount, 1);
	EXPECT_EQ(header.arcCount, 0);
	EXPECT_EQ(header.word, 77u);

	OutlineMemo headerless;
	headerless.SetPolygon(Contour(Square).release());
	headerless.Read(*record);
	EXPECT_EQ(header.coordinateCount, 5);
}

}  // namespace

}  // namespace polygon_memo_test
}  // namespace
