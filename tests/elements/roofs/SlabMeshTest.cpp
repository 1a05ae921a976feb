// Slabs and meshes over their records and memos: the outline and reference point, roles and side
// flags, and the mesh's level lines and points in the host's level handles.
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/memory/Memory.h"
#include "framework/elements/roofs/Mesh.h"
#include "framework/elements/roofs/Slab.h"
#include "framework/geometry/polygons/PolyList.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "tests/elements/roofs/RoofSupport.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace slab_mesh_test {

using namespace morvanix;
using namespace rooftest;

namespace {

// Every field but the type ID is zero, so an index or level that a test does not set reads as 0.
// The zeroing must come before the type is written.
ElementRecord Blank(UInt8 type)
{
	ElementRecord record;
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.head.typeID = type;
	return record;
}

// The level part alone: nothing to load from.
class Levels : public MeshMemo {
public:
	// Does nothing and leaves the caller's store pointer as it is, so level data gets in only
	// through the explicit Load calls of the tests.
	void LoadFrom(UInt32, MemoStore*&) override {}
};

class SlabMeshTest : public modeltest::ElementFixture {
protected:
	// Names an element by its type alone, with a null last argument where placed elements pass the
	// plan. Elements built on it live in memory only.
	ElementRove Link(UInt8 type) const { return ElementRove(0, element_id(type), nullptr); }
};

// Both element types go through the Element base. With no polygon there is no vertex to shift, so
// of the point (4, 5, 2) only the 2 arrives, as the bottom level, and x stays 0.
TEST_F(SlabMeshTest, WithoutOutlineTheReferencePointIsTheOriginAndOnlyTheLevelMoves)
{
	Slab slab(Blank(8), Link(8));
	Mesh mesh(Blank(10), Link(10));
	for (Element* element : {static_cast<Element*>(&slab), static_cast<Element*>(&mesh)}) {
		const CadPoint origin = element->GetReferencePoint();
		EXPECT_DOUBLE_EQ(origin.GetX(), 0.0);
		EXPECT_DOUBLE_EQ(origin.GetY(), 0.0);
		EXPECT_DOUBLE_EQ(origin.GetZ(), 0.0);
		EXPECT_EQ(element->GetPolygon(), nullptr);
		element->SetFrom(CadPoint(4.0, 5.0, 2.0));
		EXPECT_DOUBLE_EQ(element->GetBottomLevel(false), 2.0);
		EXPECT_DOUBLE_EQ(element->GetReferencePoint().GetX(), 0.0);
	}
	// Each factory checks the record's type and returns null for the other one: 10 is refused by
	// the slab, 8 by the mesh.
	EXPECT_EQ(Slab::Create(Blank(10), Link(10)), nullptr);
	EXPECT_EQ(Mesh::Create(Blank(8), Link(8)), nullptr);
}

// Moving the reference point shifts the whole outline by the difference. From (1, 1) to (0, 0)
// that is -1 on both axes, so x of vertex 1 goes from 5 to 4 and y of vertex 2 from 3 to 2.
TEST_F(SlabMeshTest, SlabOutlineIsClosedAndMovesWithTheReferencePoint)
{
	Slab slab(Blank(8), Link(8));
	std::unique_ptr<CadPolygon> open = Contour({{1, 1}, {5, 1}, {5, 3}});
	open->SetClosed(false);
	// The slab takes ownership of the polygon through release, and closes the outline although it
	// was handed over open.
	slab.SetPolygon(open.release());
	std::unique_ptr<CadPolygon> held(slab.GetPolygon());
	EXPECT_TRUE(held->IsClosed());
	slab.SetFrom(CadPoint(0.0, 0.0, 1.0));
	// The caller owns the polygon GetPolygon returns, so the moved outline is fetched again and
	// reset frees the earlier one.
	held.reset(slab.GetPolygon());
	EXPECT_DOUBLE_EQ(held->GetVertex(1)->GetX(), 4.0);
	EXPECT_DOUBLE_EQ(held->GetVertex(2)->GetY(), 2.0);

	UInt32 mask = 0;
	std::unique_ptr<ElementMemoRecord> memo(slab.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	// An outline alone gives bit 0. The mesh test further down gets 0x31 once level lines and
	// points are added.
	EXPECT_EQ(mask, 0x1u);
	std::unique_ptr<ElementRecord> full(slab.NewHostRecord());
	// Three corners are counted as four coordinates, the extra one closing the outline.
	EXPECT_EQ(reinterpret_cast<SlabElementRecord&>(*full).counts.coordinateCount, 4);
	// The unique_ptr deletes just the memo record. The handles inside it are released here, while
	// the record still exists.
	HostApi::DisposeElementMemo(memo.get());
}

TEST_F(SlabMeshTest, SlabRolesStructureAndSurfaceFlags)
{
	Slab slab(Blank(8), Link(8));
	slab.SetComposite(Composite(AttributeRove(Int16(4), AttributeType::Composite, nullptr)), 3);
	// A composite is stored as its negated index, 4 as -4, and the sign is what lets GetComposite
	// return a Composite rather than a Fill. The fill with index 0 below is ignored, so the -4
	// stays.
	EXPECT_EQ(slab.SlabRecord().structure, -4);
	std::unique_ptr<Pattern> pattern(slab.GetComposite(0));
	EXPECT_NE(dynamic_cast<Composite*>(pattern.get()), nullptr);
	slab.SetComposite(Fill(AttributeRove(Int16(0), AttributeType::Fill, nullptr)), 0);
	EXPECT_EQ(slab.SlabRecord().structure, -4);

	// Side 0 writes the flags of both stored triples. Clearing one flag through side 5 then
	// changes the answer for side 3, which reads the same triple, while side 1 has its own and
	// stays true.
	slab.SetSurfaceFlags(true, 0);
	EXPECT_TRUE(slab.HasAllSurfaceFlags(1));
	EXPECT_TRUE(slab.HasAllSurfaceFlags(3)) << "any other side reads the side-5 triple";
	slab.SetSurfaceFlag3(false, 5);
	EXPECT_FALSE(slab.HasAllSurfaceFlags(3));
	EXPECT_TRUE(slab.HasAllSurfaceFlags(1));

	// Several roles lead to one stored field: a pen set through role 7 is read through role 11, a
	// finish set through role 6 through role 1.
	slab.SetPen(Pen(AttributeRove(Int16(3), AttributeType::Pen, nullptr)), 7);
	EXPECT_EQ(slab.GetPen(11).GetIndex(), 3);
	slab.SetFinish(Finish(Int16(9)), 6);
	EXPECT_EQ(slab.GetFinish(1).GetIndex(), 9);
}

TEST_F(SlabMeshTest, NewSlabsAndMeshesTakeTheToolDefaults)
{
	ElementRecord slabDefaults = Blank(Slab::TypeID);
	reinterpret_cast<SlabElementRecord&>(slabDefaults).pen = 6;
	reinterpret_cast<SlabElementRecord&>(slabDefaults).bottom = 0.4;
	// Defaults are looked up by type and variation. They must be registered before the default
	// constructors below run, because those ask the host at once.
	host_.Store().Services().toolDefaults[{Slab::TypeID, 0}] = slabDefaults;
	ElementRecord meshDefaults = Blank(Mesh::TypeID);
	reinterpret_cast<MeshElementRecord&>(meshDefaults).secondPen = 7;
	std::strcpy(reinterpret_cast<MeshElementRecord&>(meshDefaults).id, "MESH");
	host_.Store().Services().toolDefaults[{Mesh::TypeID, 0}] = meshDefaults;

	Slab slab;
	Mesh mesh;
	EXPECT_EQ(slab.GetRove().GetTypeID().typeID, Slab::TypeID);
	EXPECT_EQ(mesh.GetRove().GetTypeID().typeID, Mesh::TypeID);
	EXPECT_FALSE(slab.Exists());
	EXPECT_EQ(slab.GetPen(1).GetIndex(), 6);
	EXPECT_DOUBLE_EQ(slab.GetBottomLevel(false), 0.4);
	EXPECT_EQ(mesh.GetPen(2).GetIndex(), 7);
	EXPECT_STREQ(mesh.GetID().CStr(), "MESH");
	// The registered defaults carry a zero memo flag, so the 1 is set on the way to the new
	// element and not copied from them.
	EXPECT_EQ(slab.GetHostRecord().head.memoFlag, 1);
	EXPECT_EQ(mesh.GetHostRecord().head.memoFlag, 1);
	// Not placed: no outline.
	EXPECT_EQ(slab.GetPolygon(), nullptr);
	EXPECT_EQ(mesh.GetPolygon(), nullptr);

	// A host that cannot answer leaves an empty record, flagged as the defaults' would be.
	host_.FailEntry("GetElementWithMemo", HostErrMissing);
	// The defaults with pen 6 and level 0.4 are still registered, so the zeros show that nothing
	// of them gets through when the call fails. The memo flag is 1 all the same.
	Slab bare;
	EXPECT_EQ(bare.GetPen(1).GetIndex(), 0);
	EXPECT_DOUBLE_EQ(bare.GetBottomLevel(false), 0.0);
	EXPECT_EQ(bare.GetHostRecord().head.memoFlag, 1);
}

TEST_F(SlabMeshTest, AFailedRefreshKeepsTheRecord)
{
	// Never placed: the host has no such element to read.
	Slab slab(Blank(8), Link(8));
	Mesh mesh(Blank(10), Link(10));
	// The IDs are markers: a refresh that cleared or overwrote the record before knowing the
	// outcome would lose them.
	slab.SetID(String("S1"));
	mesh.SetID(String("M1"));
	EXPECT_FALSE(slab.Refresh());
	EXPECT_FALSE(mesh.Refresh());
	EXPECT_STREQ(slab.GetID().CStr(), "S1");
	EXPECT_STREQ(mesh.GetID().CStr(), "M1");
	EXPECT_EQ(slab.SlabRecord().head.typeID, 8);
}

TEST_F(SlabMeshTest, MeshPensByRole)
{
	Mesh mesh(Blank(10), Link(10));
	// Role 2 has a pen of its own, so role 1 still reads 0. Writing through role 0 further down
	// sets both, and a write through role 4 does not change what role 0 reads.
	mesh.SetPen(Pen(AttributeRove(Int16(2), AttributeType::Pen, nullptr)), 2);
	EXPECT_EQ(mesh.GetPen(2).GetIndex(), 2);
	EXPECT_EQ(mesh.GetPen(1).GetIndex(), 0);
	mesh.SetPen(Pen(AttributeRove(Int16(8), AttributeType::Pen, nullptr)), 0);
	for (Int32 role : {0, 1, 2, 9, 10, 11})
		EXPECT_EQ(mesh.GetPen(role).GetIndex(), 8) << role;
	mesh.SetPen(Pen(AttributeRove(Int16(1), AttributeType::Pen, nullptr)), 4);
	EXPECT_EQ(mesh.GetPen(0).GetIndex(), 8);
}

// Level handles of the records (x, y, z, id) and the ends.
void PutLevels(ElementMemoRecord& memo, const std::vector<MeshLevelCoordRecord>& records, const std::vector<Int32>& ends)
{
	// Handles are sized exactly in bytes, since the size is what tells a reader how many entries
	// there are. Empty lists skip the copy, because an empty vector's data pointer may be null and
	// memcpy must not get that.
	GSHandle coordinates = MemAllocHandle(static_cast<GSSize>(records.size() * sizeof(MeshLevelCoordRecord)));
	if (!records.empty())
		std::memcpy(*coordinates, records.data(), records.size() * sizeof(MeshLevelCoordRecord));
	GSHandle endHandle = MemAllocHandle(static_cast<GSSize>(ends.size() * sizeof(Int32)));
	if (!ends.empty())
		std::memcpy(*endHandle, ends.data(), ends.size() * sizeof(Int32));
	// Slot 32 carries the coordinates and slot 36 the ends, the same slots the storing test reads
	// back.
	memo.fields[MemoField(32)] = coordinates;
	memo.fields[MemoField(36)] = endHandle;
}

// Each value can be traced to its position: record 3 is (3, 6, 1.5) with ID 103.
std::vector<MeshLevelCoordRecord> Records(int count)
{
	std::vector<MeshLevelCoordRecord> records;
	for (int i = 0; i < count; ++i)
		records.push_back(MeshLevelCoordRecord{double(i), double(2 * i), 0.5 * i, 100 + i, 0});
	return records;
}

TEST_F(SlabMeshTest, LevelsLoadAsRidgesAndPointsAndStopAtBadEnds)
{
	struct Case {
		const char* name;
		int records;
		std::vector<Int32> ends;
		std::vector<Int32> ridgeSizes;
		int points;
	};
	// Each end is the index just past its run. Ends 3, 4, 6 cut six records into 0 to 2, 3 alone
	// and 4 to 5; a run of one record is a level point, a longer one a ridge. An end below the
	// previous one, or beyond the record count, stops the reading, and what was read before it is
	// kept.
	const Case cases[] = {
		{"ridge, point, ridge", 6, {3, 4, 6}, {3, 2}, 1},
		{"an end going back stops", 6, {3, 2, 6}, {3}, 0},
		{"an end past the records stops", 4, {2, 9, 4}, {2}, 0},
		{"no ends", 3, {}, {}, 0},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ElementMemoRecord memo;
		std::memset(static_cast<void*>(&memo), 0, sizeof memo);
		PutLevels(memo, Records(c.records), c.ends);
		Levels levels;
		{
			ElementMemoStore store(&memo);
			levels.Load(store);
		}
		// Stopping at a bad end still counts as loaded, as does a memo without ends.
		EXPECT_TRUE(levels.IsLoaded());
		ASSERT_EQ(levels.GetRidgeCount(), static_cast<Int32>(c.ridgeSizes.size()));
		for (std::size_t r = 0; r < c.ridgeSizes.size(); ++r)
			EXPECT_EQ(levels.GetRidge(static_cast<Int32>(r))->GetCount(), c.ridgeSizes[r]);
		EXPECT_EQ(levels.GetLevelPointCount(), c.points);
	}
	// The first case in detail: the point is record 3, the second ridge records 4 and 5.
	ElementMemoRecord memo;
	std::memset(static_cast<void*>(&memo), 0, sizeof memo);
	PutLevels(memo, Records(6), {3, 4, 6});
	Levels levels;
	{
		// The store is gone before the checks, so the levels must hold their own copies of the
		// points.
		ElementMemoStore store(&memo);
		levels.Load(store);
	}
	EXPECT_DOUBLE_EQ(levels.GetLevelPoint(0)->GetZ(), 1.5);
	EXPECT_EQ(levels.GetLevelPoint(0)->GetVertexId(), 103);
	EXPECT_DOUBLE_EQ(levels.GetRidge(1)->GetVertex(1)->GetX(), 5.0);
	EXPECT_THROW(levels.GetRidge(2), std::out_of_range);
	EXPECT_THROW(levels.GetLevelPoint(1), std::out_of_range);
	// Index 0 exists here, so it is the null ridge that is refused, with the same exception as a
	// bad index.
	EXPECT_THROW(levels.SetRidge(nullptr, 0), std::out_of_range);
	levels.RemoveRidge(0);
	EXPECT_EQ(levels.GetRidgeCount(), 1);
	// After the removal one ridge is left and index 1 is no longer valid, though it was before.
	EXPECT_THROW(levels.RemoveRidge(1), std::out_of_range);

	Levels empty;
	EXPECT_THROW(empty.GetRidge(0), std::out_of_range);
}

TEST_F(SlabMeshTest, StoringTwoRidgesAndTwoPointsWritesRunningEndsAndKeepsHeights)
{
	Mesh mesh(Blank(10), Link(10));
	mesh.SetPolygon(Contour({{0, 0}, {8, 0}, {8, 8}, {0, 8}}).release());
	std::unique_ptr<CadPolygon> first(new CadPolygon(3, 0, false));
	for (int i = 0; i < 3; ++i)
		first->Append(new PolyPoint(CadPoint(i, 1, 0.25 * i), 0.0, 10 + i));
	std::unique_ptr<CadPolygon> second(new CadPolygon(2, 0, false));
	second->Append(new PolyPoint(CadPoint(1, 5, 2.0), 0.0, 20));
	second->Append(new PolyPoint(CadPoint(4, 5, 2.5), 0.0, 21));
	mesh.AddRidge(first.release());
	mesh.AddRidge(second.release());
	mesh.AddLevelPoint(new PolyPoint(CadPoint(2, 2, 1.0), 0.0, 30));
	mesh.AddLevelPoint(new PolyPoint(CadPoint(6, 6, 3.0), 0.0, 31));
	// A null point is ignored: the sizes checked below have no room for it.
	mesh.AddLevelPoint(nullptr);

	UInt32 mask = 0;
	std::unique_ptr<ElementMemoRecord> memo(mesh.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0x31u);
	GSHandle coordinates = memo->fields[MemoField(32)];
	GSHandle ends = memo->fields[MemoField(36)];
	// 3 + 2 ridge vertices and 2 points make 7 records, and 4 runs make 4 ends.
	ASSERT_EQ(MemHandleSize(coordinates), GSSize(7 * sizeof(MeshLevelCoordRecord)));
	ASSERT_EQ(MemHandleSize(ends), GSSize(4 * sizeof(Int32)));
	const Int32* endEntries = reinterpret_cast<const Int32*>(*ends);
	// Ridges are written before points and the ends accumulate: 3, 3 + 2 = 5, then 6 and 7 for the
	// single points. Record 4 is therefore the last vertex of the second ridge, and record 6 the
	// second point.
	const Int32 expected[] = {3, 5, 6, 7};
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(endEntries[i], expected[i]) << i;
	const MeshLevelCoordRecord* entries = reinterpret_cast<const MeshLevelCoordRecord*>(*coordinates);
	EXPECT_DOUBLE_EQ(entries[4].z, 2.5);
	EXPECT_EQ(entries[6].vertexId, 31);
	EXPECT_EQ(entries[6].zero, 0);

	// Read back through a mesh of the record and memo: the same lines, heights kept.
	std::unique_ptr<ElementRecord> full(mesh.NewHostRecord());
	Mesh read(*full, Link(10));
	{
		// LoadMemo takes the store through a pointer variable, and the test still owns the store
		// and deletes it. The checks after that rely on the mesh alone.
		ElementMemoStore* store = new ElementMemoStore(memo.get());
		read.LoadMemo(allMemoParts, store);
		delete store;
	}
	EXPECT_EQ(read.GetRidgeCount(), 2);
	EXPECT_EQ(read.GetLevelPointCount(), 2);
	EXPECT_DOUBLE_EQ(read.GetRidge(0)->GetVertex(2)->GetZ(), 0.5);
	EXPECT_DOUBLE_EQ(read.GetLevelPoint(1)->GetZ(), 3.0);
	std::unique_ptr<CadPolygon> outline(read.GetPolygon());
	ASSERT_NE(outline, nullptr);
	EXPECT_TRUE(outline->IsClosed());

	// Copies are deep.
	std::unique_ptr<Element> copy(read.Clone());
	// Removing a ridge from the source must not reach the clone, which still has two.
	read.RemoveRidge(0);
	EXPECT_EQ(static_cast<Mesh*>(copy.get())->GetRidgeCount(), 2);
}

TEST_F(SlabMeshTest, AMeshNeverReadKeepsTheHostsLevelsWhenStored)
{
	// A placed mesh whose host memo holds a ridge: storing loads it first.
	const Int32 index = Add(10);
	sim::HostElement& element = At(10, index);
	std::vector<MeshLevelCoordRecord> records = Records(3);
	element.memo[MemoField(32)].assign(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(MeshLevelCoordRecord));
	const Int32 end = 3;
	element.memo[MemoField(36)].assign(reinterpret_cast<const char*>(&end), sizeof end);
	Mesh mesh(element.record, ElementRove(GuidAt(10, index), Plan()));
	MeshMemo& levels = mesh;
	ElementMemoRecord block;
	std::memset(static_cast<void*>(&block), 0, sizeof block);
	{
		ElementMemoStore store(&block);
		// No load was asked for before this call. Without the load inside Store, the mesh would
		// write empty level lists over the host's ridge. The ridge count afterwards shows that the
		// levels are now in the mesh too.
		ASSERT_TRUE(levels.Store(store));
		EXPECT_EQ(MemHandleSize(store.Get(MeshMemo::CoordinatesGet)), GSSize(3 * sizeof(MeshLevelCoordRecord)));
	}
	EXPECT_EQ(mesh.GetRidgeCount(), 1);
}

}  // namespace

}  // namespace slab_mesh_test
}  // namespace
