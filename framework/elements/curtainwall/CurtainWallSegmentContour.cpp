/*
 * Keeps a polygon in the four handles of the store's contour record. For writing, PrepareStore
 * puts the counts into the header and AllocateHandles makes handles of matching size and locks
 * them; for reading, GetStoredCounts supplies the counts and LockHandles checks the handles
 * against them before giving out raw pointers. UnlockHandles ends either use, and the pointers
 * must not be used after it. Allocation and checking share the same size helpers, so the two
 * cannot disagree.
 */
#include "framework/elements/curtainwall/CurtainWallSegmentContour.h"

#include <cstring>

#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/MemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

// The contour record's handles, in its order.
enum ContourHandle { Coordinates = 0, ContourEnds = 1, Arcs = 2, VertexIds = 3 };

GSSize CoordinateBytes(const PolygonCounts& counts)
{
	// Room for one entry more than the count: 4 coordinates take 5 records. The vertex ids follow
	// the same rule, so both arrays have equally many entries.
	return (static_cast<GSSize>(counts.coordinateCount) + 1) * static_cast<GSSize>(sizeof(PolygonCoordRecord));
}
GSSize ContourEndBytes(const PolygonCounts& counts)
{
	// One entry more than the count here too: a single contour takes two Int32, 8 bytes.
	return (static_cast<GSSize>(counts.contourCount) + 1) * static_cast<GSSize>(sizeof(Int32));
}
GSSize ArcBytes(const PolygonCounts& counts)
{
	// Arcs have no extra entry, so a count of zero means zero bytes; the callers therefore treat
	// that case separately.
	return static_cast<GSSize>(counts.arcCount) * static_cast<GSSize>(sizeof(PolygonArcRecord));
}
GSSize VertexIdBytes(const PolygonCounts& counts)
{
	return (static_cast<GSSize>(counts.coordinateCount) + 1) * static_cast<GSSize>(sizeof(Int32));
}

void ReplaceHandle(GSHandle& field, GSSize size)
{
	// The old handle's contents are dropped, not carried over, so the caller has to fill the new
	// one completely.
	GSHandle fresh = MemAllocHandle(size);
	MemFreeHandle(field);
	field = fresh;
}

ElementMemoBlock124* EnsureRecord(MemoStore& store)
{
	return reinterpret_cast<ElementMemoBlock124*>(*store.Address(CurtainWallSegmentContour::ContourAddress));
}

bool CountsUsable(const PolygonCounts& counts)
{
	// Tested before sizes are compared, because a negative count would yield a size so small that
	// almost every handle would pass.
	return counts.coordinateCount >= 1 && counts.contourCount >= 1 && counts.arcCount >= 0;
}

}  // namespace

void CurtainWallSegmentContour::SetPolygon(CadPolygon* given)
{
	// Null skips the closing but is still passed on to the base.
	if (given != nullptr)
		given->SetClosed(true);
	PolygonMemo::SetPolygon(given);
}

ElementMemoBlock124* CurtainWallSegmentContour::ContourRecord(MemoStore& store)
{
	return reinterpret_cast<ElementMemoBlock124*>(store.Get(ContourGet));
}

PolygonCounts CurtainWallSegmentContour::ContourHeader(MemoStore* store)
{
	PolygonCounts counts;
	const ElementMemoBlock124* record = store != nullptr ? ContourRecord(*store) : nullptr;
	if (record != nullptr) {
		static_assert(sizeof counts == sizeof record->values, "");
		std::memcpy(&counts, record->values, sizeof counts);
	}
	return counts;
}

PolygonCounts CurtainWallSegmentContour::GetStoredCounts(MemoStore& store)
{
	return ContourHeader(&store);
}

bool CurtainWallSegmentContour::PrepareStore(MemoStore& store, PolygonCounts& counts)
{
	ElementMemoBlock124* record = EnsureRecord(store);
	std::memcpy(record->values, &counts, sizeof counts);
	return true;
}

bool CurtainWallSegmentContour::AllocateHandles(MemoStore& store, const PolygonCounts& wanted, PolygonData& data)
{
	// Cleared before the first test, so a false answer never leaves the caller with pointers from
	// an earlier lock.
	data = PolygonData();
	if (!CountsUsable(wanted))
		return false;
	ElementMemoBlock124* record = EnsureRecord(store);
	ReplaceHandle(record->handles[VertexIds], VertexIdBytes(wanted));
	ReplaceHandle(record->handles[Coordinates], CoordinateBytes(wanted));
	ReplaceHandle(record->handles[ContourEnds], ContourEndBytes(wanted));
	// Without arcs an old handle has to go, since LockHandles gives out any arc handle it finds,
	// even when the count is zero.
	if (wanted.arcCount > 0)
		ReplaceHandle(record->handles[Arcs], ArcBytes(wanted));
	else
		MemFreeHandle(record->handles[Arcs]);
	return LockHandles(store, wanted, data);
}

bool CurtainWallSegmentContour::LockHandles(MemoStore& store, const PolygonCounts& wanted, PolygonData& data)
{
	data = PolygonData();
	if (!CountsUsable(wanted))
		return false;
	const ElementMemoBlock124* record = ContourRecord(store);
	if (record == nullptr)
		return false;
	const GSHandle coordinates = record->handles[Coordinates];
	const GSHandle ends = record->handles[ContourEnds];
	const GSHandle arcs = record->handles[Arcs];
	const GSHandle ids = record->handles[VertexIds];
	// Vertex ids may be absent, so a missing id handle is no failure; data.vertexIds then stays as
	// the reset left it.
	if (coordinates == nullptr || ends == nullptr || (wanted.arcCount > 0 && arcs == nullptr))
		return false;
	// Every entry the counts promise must lie inside its handle.
	if (MemHandleSize(coordinates) < CoordinateBytes(wanted) || MemHandleSize(ends) < ContourEndBytes(wanted) ||
		(wanted.arcCount > 0 && MemHandleSize(arcs) < ArcBytes(wanted)) ||
		(ids != nullptr && MemHandleSize(ids) < VertexIdBytes(wanted)))
		return false;
	// Locking starts only after all the checks have passed, so a false answer leaves nothing
	// locked. Each handle is locked before it is dereferenced, because the raw pointer is valid
	// only while the block cannot move.
	MemLockHandle(coordinates);
	data.coordinates = reinterpret_cast<PolygonCoordRecord*>(*coordinates);
	MemLockHandle(ends);
	data.contourEnds = reinterpret_cast<Int32*>(*ends);
	if (arcs != nullptr) {
		MemLockHandle(arcs);
		data.arcs = reinterpret_cast<PolygonArcRecord*>(*arcs);
	}
	if (ids != nullptr) {
		MemLockHandle(ids);
		data.vertexIds = reinterpret_cast<Int32*>(*ids);
	}
	return true;
}

void CurtainWallSegmentContour::UnlockHandles(MemoStore& store)
{
	const ElementMemoBlock124* record = ContourRecord(store);
	if (record == nullptr)
		return;
	// Mirrors LockHandles, which locks each handle that is present whatever the counts say, so no
	// counts are needed here.
	for (ContourHandle which : {Coordinates, ContourEnds, VertexIds, Arcs}) {
		if (GSHandle handle = record->handles[which])
			MemUnlockHandle(handle);
	}
}

}  // namespace morvanix
