// Segments and the four small parts: factory and list wrappers agree, the contour kept in the
// memo's segment-contour record (round trip with a hole and an arc, no arc handle without arcs,
// the header), new host records, the panel's measured value and the segment's own memo.
#include <algorithm>
#include <iterator>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/QuantityRecords.h"
#include "tests/elements/curtainwall/CurtainWallFixture.h"

namespace {
namespace curtain_wall_segment_test {

using namespace morvanix;

namespace {

// The inherited arrays (segments, frames, panels and so on) hold host indices, and At(type, index)
// and GuidAt(type, index) look the host's element up by them. Tests change the wrapper or the
// host's element and compare what the other side then shows.
class CurtainWallSegmentTest : public curtaintest::CurtainWallFixture {
protected:
	// Builds a closed contour on the heap. The tests hand the pointer on to SetPolygon,
	// AddSubPolygon or the segment's constructor and do not delete it themselves. lastAngle goes
	// to the last point alone, so a contour made here has at most one arc.
	static CadPolygon* Contour(std::initializer_list<CadPoint> points, double lastAngle = 0.0)
	{
		CadPolygon* polygon = new CadPolygon(0, 1, true);
		Int32 i = 0;
		// The counter is raised before it is compared, so with four points it reads 4 at the
		// fourth, and that point alone gets lastAngle.
		for (const CadPoint& point : points)
			polygon->Append(new PolyPoint(point, ++i == static_cast<Int32>(points.size()) ? lastAngle : 0.0, 0));
		return polygon;
	}
	// LoadMemo takes the store pointer by reference and can leave a store in it, which the caller
	// then has to delete. If it stays null, the delete does nothing.
	static void LoadAll(CurtainWall& wall)
	{
		ElementMemoStore* store = nullptr;
		wall.LoadMemo(0, store);
		delete store;
	}
};

// Each part is wrapped twice, by its class's factory and by the wall's list, and both wrappers
// must name the same element, the same owner and the same ID.
TEST_F(CurtainWallSegmentTest, FactoryAndListWrappersAgree)
{
	CurtainWall wall = MakeWall();
	LoadAll(wall);
	// A row's list position equals its place in the fixture's index array, so segments[1] is
	// compared with GetAt(1) and panels[2] with GetAt(2). Picking places other than 0 in some rows
	// shows that the lists keep the host's order.
	const struct {
		UInt8 type;
		Int32 index;
		Element* listed;
		Element* (*create)(const ElementRecord&, const ElementRove&);
	} cases[] = {
		{38, segments[1], wall.Segments().GetAt(1), &CurtainWallSegment::Create},
		{39, frames[0], wall.Frames().GetAt(0), &CurtainWallFrame::Create},
		{40, panels[2], wall.Panels().GetAt(2), &CurtainWallPanel::Create},
		{41, junctions[0], wall.Junctions().GetAt(0), &CurtainWallJunction::Create},
		{42, accessories[1], wall.Accessories().GetAt(1), &CurtainWallAccessory::Create},
	};
	for (const auto& c : cases) {
		const ElementRecord& record = At(c.type, c.index).record;
		// The link is built from the record's own head and the plan, as the factory needs both the
		// data and the place where the element lives.
		std::unique_ptr<Element> made(c.create(record, ElementRove(record.head, Plan())));
		// Both wrappers are asserted before use, because the comparisons below dereference them.
		ASSERT_NE(made, nullptr) << int(c.type);
		ASSERT_NE(c.listed, nullptr) << int(c.type);
		EXPECT_EQ(made->GetID(), c.listed->GetID()) << int(c.type);
		EXPECT_EQ(made->GetOwnerRove().GetGuid(), c.listed->GetOwnerRove().GetGuid()) << int(c.type);
		EXPECT_EQ(made->GetRove().GetGuid(), c.listed->GetRove().GetGuid()) << int(c.type);
		ElementRecord other = record;
		// The wrong type is always a neighbouring part type: 38 becomes 39, 41 becomes 42, and 42
		// turns back to 41. A factory that merely tested for the range 38 to 42 would therefore
		// fail here.
		other.head.typeID = c.type == 42 ? 41 : c.type + 1;
		EXPECT_EQ(c.create(other, ElementRove()), nullptr) << int(c.type);
	}
	// The first frame is the first segment's; a segment names the wall.
	EXPECT_EQ(wall.Frames().GetAt(0)->GetOwnerRove().GetGuid(), GuidAt(38, segments[0]));
	// Ownership runs upward one step at a time: the frame above names its segment, while the
	// segment names the wall.
	EXPECT_EQ(wall.Segments().GetAt(0)->GetOwnerRove().GetGuid(), wallGuid);
}

TEST_F(CurtainWallSegmentTest, ContourWithHoleAndArcRoundTripsThroughItsRecord)
{
	// The link is empty, so the contour tested below is the one set by hand and not one read from
	// the host.
	CurtainWallSegment source(At(38, segments[0]).record, ElementRove());
	// The outline has four vertices with an angle of 0.5 on the last; the hole added next has
	// three and no arc.
	CadPolygon* outline = Contour({CadPoint(0, 0, 0), CadPoint(4, 0, 0), CadPoint(4, 3, 0), CadPoint(0, 3, 0)}, 0.5);
	outline->AddSubPolygon(Contour({CadPoint(1, 1, 0), CadPoint(2, 1, 0), CadPoint(2, 2, 0)}));
	source.Contour().SetPolygon(outline);

	ElementMemoStore store;
	ASSERT_TRUE(source.Contour().Store(store));
	// Only the contour record holds the polygon; the ordinary polygon fields stay empty.
	for (UInt32 byte : {0u, 4u, 8u, 12u})
		EXPECT_EQ(store.GetMemo()->fields[MemoField(byte)], nullptr) << byte;
	const PolygonCounts header = CurtainWallSegmentContour::ContourHeader(&store);
	// Each contour repeats its first point at the end: 4 + 1 for the outline and 3 + 1 for the
	// hole give 9. Entry 0 of the coordinate array is not part of this count.
	EXPECT_EQ(header.coordinateCount, 9);
	EXPECT_EQ(header.contourCount, 2);
	EXPECT_EQ(header.arcCount, 1);

	// A second wrapper of the same record starts without the polygon, so what it returns after
	// Load can only come from the store.
	CurtainWallSegment loaded(At(38, segments[0]).record, ElementRove());
	loaded.Contour().Load(store);
	// GetPolygon hands over a polygon that the caller owns, hence the unique_ptr.
	std::unique_ptr<CadPolygon> copy(loaded.GetPolygon());
	ASSERT_NE(copy, nullptr);
	// The repeated closing point is dropped again on loading, so the count is 4 and not 5.
	EXPECT_EQ(copy->GetCount(), 4);
	ASSERT_EQ(copy->GetSubPolygonCount(), 1);
	EXPECT_EQ(copy->GetSubPolygon(0)->GetCount(), 3);
	// The angles are summed instead of read at a fixed vertex, so the check holds whichever vertex
	// the loaded contour starts with.
	double arcs = 0.0;
	for (Int32 i = 0; i < copy->GetCount(); ++i)
		arcs += copy->GetVertex(i)->GetAngle();
	EXPECT_DOUBLE_EQ(arcs, 0.5);
}

// Follows the handles through their life: nothing to lock, refused allocation, allocation,
// unlocking, and locks refused because the counts do not fit the handles.
TEST_F(CurtainWallSegmentTest, HandlesOfTheContourRecordOnly)
{
	CurtainWallSegment segment(At(38, segments[0]).record, ElementRove());
	// Asking for the header without a store is allowed and gives zero counts.
	PolygonCounts none = CurtainWallSegmentContour::ContourHeader(nullptr);
	EXPECT_EQ(none.coordinateCount, 0);
	EXPECT_EQ(none.word, 0u);

	ElementMemoStore store;
	// No contour record yet: nothing to lock, and the header reads zeros.
	PolygonData data;
	EXPECT_FALSE(segment.Contour().LockHandles(store, PolygonCounts{4, 1, 0, 0}, data));
	EXPECT_EQ(CurtainWallSegmentContour::ContourHeader(&store).coordinateCount, 0);
	// Zero coordinates are refused here and zero contours on the next line; a contour needs both
	// before handles are made.
	EXPECT_FALSE(segment.Contour().AllocateHandles(store, PolygonCounts{0, 1, 0, 0}, data));
	EXPECT_FALSE(segment.Contour().AllocateHandles(store, PolygonCounts{4, 0, 0, 0}, data));

	// Four coordinates, one contour and no arcs: the three pointers that are needed get set, and
	// the arc pointer stays null.
	ASSERT_TRUE(segment.Contour().AllocateHandles(store, PolygonCounts{4, 1, 0, 0}, data));
	EXPECT_NE(data.coordinates, nullptr);
	EXPECT_NE(data.contourEnds, nullptr);
	EXPECT_NE(data.vertexIds, nullptr);
	EXPECT_EQ(data.arcs, nullptr);
	const ElementMemoBlock124* record = CurtainWallSegmentContour::ContourRecord(store);
	ASSERT_NE(record, nullptr);
	// Handle 0 holds the coordinates and handle 2 the arcs. With an arc count of zero the latter
	// is not allocated at all, not even empty.
	EXPECT_EQ(record->handles[2], nullptr);
	// Entry 0 comes before the four counted coordinates, so the handle has 5 entries of 16 bytes,
	// 80 in all, and not 64.
	EXPECT_EQ(MemHandleSize(record->handles[0]), 5 * 16);
	// The allocation left its pointers in data, so the handles are released before they are locked
	// anew with other counts.
	segment.Contour().UnlockHandles(store);
	// Arcs promised without an arc handle, or more coordinates than the handle holds: refused.
	EXPECT_FALSE(segment.Contour().LockHandles(store, PolygonCounts{4, 1, 1, 0}, data));
	// Nine coordinates and entry 0 would take 160 bytes, against the 80 that the handle holds.
	EXPECT_FALSE(segment.Contour().LockHandles(store, PolygonCounts{9, 1, 0, 0}, data));
	for (UInt32 byte : {0u, 4u, 8u, 12u})
		EXPECT_EQ(store.GetMemo()->fields[MemoField(byte)], nullptr) << byte;
}

// Shows where each byte of a new record comes from: the guid and index from the link, the part's
// own bytes from the wrapped record, and zeros beyond them. The input is spoiled beforehand so
// that a wrong source shows.
TEST_F(CurtainWallSegmentTest, NewHostRecordsHoldThePartRecordOnly)
{
	const struct {
		UInt8 type;
		Int32 index;
		// The length in bytes of the type's own record; what follows it in the shared
		// ElementRecord does not belong to the part.
		std::size_t size;
		Element* (*create)(const ElementRecord&, const ElementRove&);
	} cases[] = {{38, segments[0], 336, &CurtainWallSegment::Create}, {39, frames[1], 360, &CurtainWallFrame::Create},
				 {40, panels[0], 224, &CurtainWallPanel::Create},	  {41, junctions[0], 208, &CurtainWallJunction::Create},
				 {42, accessories[0], 208, &CurtainWallAccessory::Create}};
	for (const auto& c : cases) {
		ElementRecord record = At(c.type, c.index).record;
		// Marks the bytes past the part's record, so that a copy of the whole ElementRecord would
		// be noticed in the zero check below.
		std::memset(reinterpret_cast<char*>(&record) + c.size, 0x5A, sizeof record - c.size);
		const GS::Guid guid = GuidAt(c.type, c.index);
		// With the guid and the index wiped from the record, the link made below is the one place
		// where the new record can find them.
		std::memset(record.head.guid, 0, sizeof record.head.guid);
		record.head.index = 0;
		ElementRove link(guid, c.index, element_id(c.type), 0, Plan());
		std::unique_ptr<Element> made(c.create(record, link));
		std::unique_ptr<ElementRecord> fresh(made->NewHostRecord());
		EXPECT_EQ(fresh->head.index, c.index) << int(c.type);
		EXPECT_EQ(std::memcmp(fresh->head.guid, static_cast<const void*>(&guid), 16), 0) << int(c.type);
		// The comparison starts at byte 112, past the guid and index that were wiped above and so
		// differ on purpose. For a junction it covers 208 - 112 = 96 bytes.
		EXPECT_EQ(std::memcmp(reinterpret_cast<char*>(fresh.get()) + 112, reinterpret_cast<char*>(&record) + 112,
							  c.size - 112),
				  0)
			<< int(c.type);
		const char* rest = reinterpret_cast<const char*>(fresh.get()) + c.size;
		// Counting zeros over the whole remainder proves that none of the 0x5A bytes came through.
		EXPECT_EQ(std::count(rest, rest + (sizeof *fresh - c.size), 0), static_cast<long>(sizeof *fresh - c.size))
			<< int(c.type);
		// Starts nonzero, so a 0 afterwards shows that StoreMemo wrote the mask and did not just
		// leave it.
		UInt32 mask = 9;
		if (c.type != 38) {
			// No memo part of their own: an empty block, no part named.
			std::unique_ptr<ElementMemoRecord> memo(made->StoreMemo(mask));
			ASSERT_NE(memo, nullptr) << int(c.type);
			EXPECT_EQ(mask, 0u);
			EXPECT_EQ(std::count(std::begin(memo->fields), std::end(memo->fields), nullptr),
					  static_cast<long>(ElementMemoRecord::FieldCount))
				<< int(c.type);
		}
	}
}

TEST_F(CurtainWallSegmentTest, PanelAndFrameValues)
{
	// All quantity bytes are zero but for the one value at the panel's own position, so reading
	// from another place would not give 2.75.
	std::string& bytes = At(40, panels[1]).quantities;
	bytes.assign(ElementQuantityRecordSize, '\0');
	const double area = 2.75;
	std::memcpy(&bytes[CurtainWallPanel::QuantityByte], &area, sizeof area);
	const ElementRecord& record = At(40, panels[1]).record;
	CurtainWallPanel panel(record, ElementRove(record.head, Plan()));
	EXPECT_DOUBLE_EQ(panel.GetSurfaceArea(), 2.75);
	// The quantities written above hold 2.75 and zeros, so 1.5 shows that this value has a
	// different source from the surface area.
	EXPECT_DOUBLE_EQ(panel.GetPanelValue(), 1.5);

	// A copy is edited, so the host's own frame keeps its points.
	ElementRecord frameRecord = At(39, frames[0]).record;
	auto& frame = reinterpret_cast<CurtainWallFrameRecord&>(frameRecord);
	frame.begin = {1, 2, 3};
	frame.end = {4, 5, 6};
	CurtainWallFrame wrapper(frameRecord, ElementRove());
	EXPECT_DOUBLE_EQ(wrapper.GetReferencePoint().GetZ(), 3.0);
	EXPECT_DOUBLE_EQ(wrapper.GetBaseEdge().End().GetX(), 4.0);
	EXPECT_DOUBLE_EQ(wrapper.GetBaseEdge().GetAngle(), 0.0);
	EXPECT_DOUBLE_EQ(wrapper.GetHeight(), 0.0);
	// The length is 0.0 although begin and end lie about 5.2 apart: with an empty link the getter
	// does not fall back on measuring the edge.
	EXPECT_DOUBLE_EQ(wrapper.GetLength(), 0.0);
	// Of the twenty characters the first fifteen stay, ending with the second 4.
	wrapper.SetID("01234567890123456789");
	EXPECT_EQ(std::string(wrapper.GetID().CStr()), "012345678901234");
}

TEST_F(CurtainWallSegmentTest, SegmentReadsItsContourAndFramesFromTheHost)
{
	SetSquare(At(38, segments[0]));
	const ElementRecord& record = At(38, segments[0]).record;
	CurtainWallSegment segment(record, ElementRove(record.head, Plan()));
	EXPECT_DOUBLE_EQ(segment.GetHeight(), 0.0);
	// The log is emptied here so that the count of memo calls below covers just the polygon and
	// the frames.
	host_.ClearCallLog();
	std::unique_ptr<CadPolygon> contour(segment.GetPolygon());
	ASSERT_NE(contour, nullptr);
	EXPECT_EQ(contour->GetCount(), 4);
	EXPECT_EQ(segment.Frames().GetCount(), 1u);
	EXPECT_EQ(std::string(segment.Frames().GetAt(0)->GetID().CStr()), "F1");
	// The polygon and the frames come from one memo read: the first request loads both, and the
	// later ones use what is held.
	EXPECT_EQ(MemoCalls(), 1);

	// Written back: the contour record and the frame block; the new record's header counts.
	UInt32 mask = 0;
	std::unique_ptr<ElementMemoRecord> memo(segment.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	// Bit 0 names the contour and bit 24 the frames; the mask tells the host which parts of the
	// memo to take.
	EXPECT_EQ(mask, 0x01000001u);
	std::unique_ptr<ElementRecord> fresh(segment.NewHostRecord());
	// The square's four vertices and the repeated first point.
	EXPECT_EQ(reinterpret_cast<CurtainWallSegmentRecord&>(*fresh).polygon.coordinateCount, 5);
	// Releases the handles in the block; the block itself belongs to the unique_ptr.
	HostApi::DisposeElementMemo(memo.get());

	// A new segment: the host's default segment record, its contour closed.
	CurtainWallSegment made(Contour({CadPoint(0, 0, 0), CadPoint(1, 0, 0), CadPoint(1, 1, 0)}));
	EXPECT_EQ(made.GetRove().GetTypeID().typeID, CurtainWallSegment::TypeID);
	// The flag marks the record as having memo data, which a segment needs for its contour.
	EXPECT_EQ(made.GetHostRecord().head.memoFlag, 1);
	std::unique_ptr<CadPolygon> closed(made.GetPolygon());
	ASSERT_NE(closed, nullptr);
	EXPECT_TRUE(closed->IsClosed());
}

// The host takes a segment's changed contour from the contour record: its polygon becomes the new
// one; a change naming only the frames leaves it; one naming the contour without a record drops it.
TEST_F(CurtainWallSegmentTest, TheHostTakesAChangedContourFromItsRecord)
{
	sim::HostElement& held = At(38, segments[0]);
	SetSquare(held);
	CurtainWallSegment segment(held.record, ElementRove(held.record.head, Plan()));
	ElementMemoStore* loaded = nullptr;
	// All parts are loaded before the contour is replaced, so the memo written back carries the
	// host's frames along with the new polygon.
	segment.LoadMemo(allMemoParts, loaded);
	delete loaded;
	segment.Contour().SetPolygon(
		Contour({CadPoint(0, 0, 0), CadPoint(4, 0, 0), CadPoint(4, 3, 0), CadPoint(0, 3, 0)}, 0.5));

	// Sends the segment's present state to the host. The mask is what the host is told and may
	// name less than the memo holds; withContour decides whether the contour record is still in
	// it.
	const auto change = [&](UInt32 mask, bool withDelete, bool withContour) {
		UInt32 written = 0;
		std::unique_ptr<ElementMemoRecord> memo(segment.StoreMemo(written));
		EXPECT_EQ(written, 0x01000001u);
		if (!withContour) {
			// The contour record goes alone, with its handles.
			ElementMemoRecord contour;
			std::memset(&contour, 0, sizeof contour);
			// The swap leaves null in the memo's field, so the contour's handles are freed once
			// here and not again when the rest of the memo is disposed of.
			std::swap(contour.fields[MemoField(124)], memo->fields[MemoField(124)]);
			HostApi::DisposeElementMemo(&contour);
		}
		std::unique_ptr<ElementRecord> record(segment.NewHostRecord());
		EXPECT_EQ(HostApi::ChangeElement(record.get(), nullptr, memo.get(), mask, withDelete), NoError);
		HostApi::DisposeElementMemo(memo.get());
	};
	// Counts entries in the polygon the host holds, with entry 0 included. A field that is absent
	// reads 0, the same as an empty one.
	const auto coordinates = [&] {
		const auto found = held.memo.find(MemoField(0));
		return found == held.memo.end() ? std::size_t(0) : found->second.size() / sizeof(PolygonCoordRecord);
	};
	const auto arcs = [&] {
		const auto found = held.memo.find(MemoField(8));
		return found == held.memo.end() ? std::size_t(0) : found->second.size() / sizeof(PolygonArcRecord);
	};

	change(0x01000001u, true, true);
	EXPECT_EQ(coordinates(), 6u) << "four vertices, the first repeated, entry 0";
	// The arc array has no entry 0, so one arc is one entry.
	EXPECT_EQ(arcs(), 1u);
	// A copy of the bytes, against which the two following changes are checked.
	const std::string taken = held.memo.at(MemoField(0));

	// The wrapper now holds a triangle, but the mask sent with it names the frames alone.
	segment.Contour().SetPolygon(Contour({CadPoint(0, 0, 0), CadPoint(1, 0, 0), CadPoint(1, 1, 0)}));
	change(0x01000000u, true, true);
	EXPECT_EQ(held.memo.at(MemoField(0)), taken) << "a change of the frames alone";

	// A header counting more than the contour holds is refused, the polygon kept.
	{
		UInt32 written = 0;
		std::unique_ptr<ElementMemoRecord> memo(segment.StoreMemo(written));
		std::unique_ptr<ElementRecord> record(segment.NewHostRecord());
		// The triangle's header counts 4, three vertices and the repeated first. Raised to 8 it
		// exceeds the 5 entries that the contour record holds.
		reinterpret_cast<CurtainWallSegmentRecord&>(*record).polygon.coordinateCount += 4;
		EXPECT_EQ(HostApi::ChangeElement(record.get(), nullptr, memo.get(), 0x01000001u, true), HostErrBadParameters);
		HostApi::DisposeElementMemo(memo.get());
		// The refusal has to come before anything is stored, so the first contour is still there
		// byte for byte.
		EXPECT_EQ(held.memo.at(MemoField(0)), taken);
	}

	change(0x00000001u, true, false);
	EXPECT_EQ(coordinates(), 0u) << "the contour named, none handed";
	// The contour ends go together with the coordinates, and the field is removed rather than left
	// empty.
	EXPECT_EQ(held.memo.count(MemoField(4)), 0u);
}

}  // namespace

}  // namespace curtain_wall_segment_test
}  // namespace
