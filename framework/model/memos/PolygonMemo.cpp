/*
 * Converts between a CadPolygon with its holes and the parallel polygon handles of a host memo
 * block, reached through the slots that GetSlots names. Load asks GetStoredCounts for the counts,
 * checks and locks the handles, then builds the contours vertex by vertex. Store goes the other
 * way: it counts the polygon, lets PrepareStore refuse, has AllocateHandles make and lock handles
 * sized from those counts, and fills them. Counting and filling walk the same stored sequence, so
 * a change to one must be matched in the other.
 */
#include "framework/model/memos/PolygonMemo.h"

#include <cmath>
#include <vector>

#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyVector.h"
#include "framework/geometry/polygons/VertexBatch.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

// The marker coordinate of a closed polygon lies this close to (0, 0).
constexpr double MarkerTolerance = 1e-5;

// The handles' byte sizes for the counts.
GSSize CoordinateBytes(const PolygonCounts& counts)
{
	// One entry more than the count, because entry 0 is the marker: 9 coordinates of 16 bytes take
	// 160 bytes.
	return (static_cast<GSSize>(counts.coordinateCount) + 1) * static_cast<GSSize>(sizeof(PolygonCoordRecord));
}
GSSize ContourEndBytes(const PolygonCounts& counts)
{
	return (static_cast<GSSize>(counts.contourCount) + 1) * static_cast<GSSize>(sizeof(Int32));
}
GSSize ArcBytes(const PolygonCounts& counts)
{
	return static_cast<GSSize>(counts.arcCount) * static_cast<GSSize>(sizeof(PolygonArcRecord));
}
GSSize VertexIdBytes(const PolygonCounts& counts)
{
	return (static_cast<GSSize>(counts.coordinateCount) + 1) * static_cast<GSSize>(sizeof(Int32));
}
GSSize VertexDoubleBytes(const PolygonCounts& counts)
{
	return (static_cast<GSSize>(counts.coordinateCount) + 1) * static_cast<GSSize>(sizeof(double));
}

// A new zero-filled handle in the field; the one it replaces is freed.
void ReplaceHandle(GSHandle* field, GSSize size)
{
	// The new handle is made before the old one is freed, so the field keeps its old handle until
	// there is one to replace it.
	GSHandle fresh = MemAllocHandle(size);
	MemFreeHandle(*field);
	*field = fresh;
}

// The polygon's contours in storing order, those without vertices left out.
template <typename Visit>
void ForEachStoredContour(const CadPolygon& polygon, Visit visit)
{
	if (polygon.GetCount() > 0)
		visit(polygon);
	for (Int32 i = 0; i < polygon.GetSubPolygonCount(); ++i) {
		const CadPolygon* hole = polygon.GetSubPolygon(i);
		if (hole != nullptr && hole->GetCount() > 0)
			visit(*hole);
	}
}

// Whether a contour is stored closed, with a leading repeat: reading takes every contour after the
// first as closed, so a hole is stored so whatever its own flag says.
bool StoredClosed(const CadPolygon& outline, const CadPolygon& contour)
{
	// The outline is recognised by its address, so callers must pass the same object for both
	// arguments, not a copy.
	return &contour != &outline || contour.IsClosed();
}

// Vertices of a contour as stored: every vertex, and for a closed one its last vertex first.
Int32 StoredLength(const CadPolygon& outline, const CadPolygon& contour)
{
	return contour.GetCount() + (StoredClosed(outline, contour) ? 1 : 0);
}

// The vertex at one place of a contour's stored sequence. Reading takes a closed contour from its
// second stored coordinate on, so the sequence starts with the last vertex: what is read is then
// stored back in the same order, starting where it started.
const PolyPoint& StoredVertex(const CadPolygon& outline, const CadPolygon& contour, Int32 i)
{
	if (!StoredClosed(outline, contour))
		return *contour.GetVertex(i);
	// A closed contour A, B, C is stored as C, A, B, C: place 0 gives index 2, and places 1 to 3
	// give indexes 0 to 2.
	return *contour.GetVertex(i == 0 ? contour.GetCount() - 1 : i - 1);
}

}  // namespace

PolygonMemo::PolygonMemo(const PolygonMemo& other)
	: Memo(other),
	  polygon(other.polygon != nullptr ? other.polygon->Clone() : nullptr),
	  counts(other.counts),
	  hasVertexIds(other.hasVertexIds)
{
}

PolygonMemo& PolygonMemo::operator=(const PolygonMemo& other)
{
	if (this != &other) {
		// Cloned before the held polygon is deleted, so an exception while cloning leaves this
		// object as it was.
		CadPolygon* copy = other.polygon != nullptr ? other.polygon->Clone() : nullptr;
		DeletePolygon();
		polygon = copy;
		Memo::operator=(other);
		counts = other.counts;
		hasVertexIds = other.hasVertexIds;
	}
	return *this;
}

PolygonMemo::~PolygonMemo()
{
	DeletePolygon();
}

void PolygonMemo::DeletePolygon()
{
	delete polygon;
	polygon = nullptr;
}

bool PolygonMemo::HasData() const
{
	return polygon != nullptr && polygon->IsValid(false);
}

void PolygonMemo::SetPolygon(CadPolygon* given)
{
	SetLoaded(true);
	// Being given the held polygon again must not delete it.
	if (given != polygon) {
		DeletePolygon();
		polygon = given;
	}
}

void PolygonMemo::NewPolygon(const CadPolygon& source)
{
	SetLoaded(true);
	// The copy comes before the deletion because the source may be the held polygon itself.
	CadPolygon* copy = new CadPolygon(source);
	DeletePolygon();
	polygon = copy;
}

PolyPoint* PolygonMemo::MakeVertex(const CadPoint& point, Int32 id, double angle, Int32) const
{
	return new PolyPoint(point, angle, id);
}

bool PolygonMemo::PrepareStore(MemoStore&, PolygonCounts&)
{
	return true;
}

void PolygonMemo::FinishStore(const PolyPoint&, MemoStore&, Int32)
{
}

const PolygonSlots& PolygonMemo::GetSlots() const
{
	// An override that returns other slots redirects allocating, locking and unlocking together,
	// since all three ask GetSlots.
	static const PolygonSlots outline = {
		ElementMemoStore::CoordinatesGet,	 ElementMemoStore::CoordinatesAddress,
		ElementMemoStore::ContourEndsGet,	 ElementMemoStore::ContourEndsAddress,
		ElementMemoStore::ArcsGet,			 ElementMemoStore::ArcsAddress,
		ElementMemoStore::VertexIdsGet,		 ElementMemoStore::VertexIdsAddress,
		ElementMemoStore::VertexDoublesGet, ElementMemoStore::VertexDoublesAddress,
	};
	return outline;
}

CadPolygon* PolygonMemo::GetPolygon()
{
	// The result is not looked at: a polygon that fails the content check may still be returned.
	EnsureLoaded(GetMaskBit());
	return polygon;
}

bool PolygonMemo::AllocateHandles(MemoStore& store, const PolygonCounts& wanted, PolygonData& data)
{
	// Refused before any handle is touched, so the block keeps what it had.
	if (wanted.coordinateCount < 1 || wanted.contourCount < 1 || wanted.arcCount < 0)
		return false;
	const PolygonSlots& slots = GetSlots();
	ReplaceHandle(store.Address(slots.vertexIdsAddress), VertexIdBytes(wanted));
	ReplaceHandle(store.Address(slots.coordinatesAddress), CoordinateBytes(wanted));
	ReplaceHandle(store.Address(slots.contourEndsAddress), ContourEndBytes(wanted));
	GSHandle* arcs = store.Address(slots.arcsAddress);
	if (wanted.arcCount > 0)
		ReplaceHandle(arcs, ArcBytes(wanted));
	else
		MemFreeHandle(*arcs);
	// Per-vertex doubles are optional: an existing handle is resized to the new count, but none is
	// created, so without one the z values are not stored.
	if (slots.vertexDoublesAddress != 0) {
		GSHandle* doubles = store.Address(slots.vertexDoublesAddress);
		if (*doubles != nullptr)
			MemResizeHandleByCopy(*doubles, VertexDoubleBytes(wanted));
	}
	return LockHandles(store, wanted, data);
}

bool PolygonMemo::LockHandles(MemoStore& store, const PolygonCounts& wanted, PolygonData& data)
{
	// Reset first, so that after a refusal no pointer from an earlier lock is left in it.
	data = PolygonData();
	if (wanted.coordinateCount < 1 || wanted.contourCount < 1 || wanted.arcCount < 0)
		return false;
	const PolygonSlots& slots = GetSlots();
	const GSHandle coordinates = store.Get(slots.coordinatesGet);
	const GSHandle ends = store.Get(slots.contourEndsGet);
	const GSHandle arcs = store.Get(slots.arcsGet);
	const GSHandle ids = store.Get(slots.vertexIdsGet);
	const GSHandle doubles = slots.vertexDoublesGet != 0 ? store.Get(slots.vertexDoublesGet) : nullptr;
	if (coordinates == nullptr || ends == nullptr || (wanted.arcCount > 0 && arcs == nullptr))
		return false;
	// Every entry the counts promise must lie inside its handle.
	if (MemHandleSize(coordinates) < CoordinateBytes(wanted) || MemHandleSize(ends) < ContourEndBytes(wanted) ||
		(wanted.arcCount > 0 && MemHandleSize(arcs) < ArcBytes(wanted)) ||
		(ids != nullptr && MemHandleSize(ids) < VertexIdBytes(wanted)) ||
		(doubles != nullptr && MemHandleSize(doubles) < VertexDoubleBytes(wanted)))
		return false;
	// Locking starts only after every check has passed, so no path returning false has anything to
	// unlock. The data pointers are taken after the lock and hold only until UnlockHandles.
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
	if (doubles != nullptr) {
		MemLockHandle(doubles);
		data.vertexDoubles = reinterpret_cast<double*>(*doubles);
	}
	return true;
}

void PolygonMemo::UnlockHandles(MemoStore& store)
{
	const PolygonSlots& slots = GetSlots();
	for (Int32 slot : {slots.coordinatesGet, slots.contourEndsGet, slots.arcsGet, slots.vertexIdsGet,
					   slots.vertexDoublesGet}) {
		// Asking a store for slot 0 would throw BadAllocation instead of giving a null handle.
		if (slot == 0)
			continue;
		if (GSHandle handle = store.Get(slot))
			MemUnlockHandle(handle);
	}
}

void PolygonMemo::Load(MemoStore& store)
{
	// The part is emptied first, so a load that fails leaves it unloaded and without a polygon.
	SetLoaded(false);
	DeletePolygon();
	const PolygonCounts stored = GetStoredCounts(store);
	hasVertexIds = false;
	PolygonData data;
	if (!LockHandles(store, stored, data))
		return;
	// The handles a holder keeps elsewhere tell, not the store's ordinary fields.
	hasVertexIds = data.vertexIds != nullptr;
	try {
		const PolygonCoordRecord& marker = data.coordinates[0];
		// The marker speaks for the first contour only; later contours are read as closed whatever
		// it says.
		const bool closed = std::fabs(marker.x) <= MarkerTolerance && std::fabs(marker.y) <= MarkerTolerance;
		const Int64 last = stored.coordinateCount;

		// The arc ending at each coordinate, the first record for an end winning.
		std::vector<Int32> arcEndingAt(static_cast<std::size_t>(last) + 1, -1);
		if (data.arcs != nullptr) {
			for (Int32 a = 0; a < stored.arcCount; ++a) {
				// Ends outside the coordinates are ignored, which keeps the index inside the
				// vector. An arc is known by its end alone; its begin is not read.
				const Int32 end = data.arcs[a].end;
				if (end >= 0 && end <= last && arcEndingAt[static_cast<std::size_t>(end)] < 0)
					arcEndingAt[static_cast<std::size_t>(end)] = a;
			}
		}

		// All vertices from a few shared blocks: one host block each made the load quadratic in practice.
		VertexBatch batch(stored.coordinateCount);
		// The last coordinate consumed. For a closed square with a triangular hole the ends are 0,
		// 5, 9: the square has 5 - 0 = 5 entries, skips entry 1 and reads 2 to 5; the hole has 4,
		// skips entry 6 and reads 7 to 9.
		Int64 at = 0;
		for (Int32 i = 0; i < stored.contourCount; ++i) {
			Int64 count = static_cast<Int64>(data.contourEnds[i + 1]) - data.contourEnds[i];
			if (i > 0 || closed) {
				--count;
				++at;
			}
			// A contour with no vertices left, or one reaching past the last coordinate, ends the
			// reading; contours built before it stay.
			if (count <= 0 || at + count > last)
				break;
			CadPolygon* contour = nullptr;
			// The first contour read becomes the outline, and those after it become its
			// sub-polygons.
			if (polygon == nullptr) {
				polygon = new CadPolygon(static_cast<Int32>(count), stored.contourCount - 1, closed);
				contour = polygon;
			} else {
				// Added while empty, so that the vertices keep their ids.
				contour = polygon->AddSubPolygon(nullptr);
				contour->Reserve(static_cast<UInt32>(count));
			}
			for (Int64 v = 0; v < count; ++v) {
				++at;
				const std::size_t k = static_cast<std::size_t>(at);
				const PolygonCoordRecord& coordinate = data.coordinates[k];
				const double z = data.vertexDoubles != nullptr ? data.vertexDoubles[k] : 0.0;
				const Int32 id = hasVertexIds ? data.vertexIds[k] : 0;
				// The angle sits on the vertex where the arc ends; 0.0 means a straight edge.
				const double angle = arcEndingAt[k] >= 0 ? data.arcs[arcEndingAt[k]].angle : 0.0;
				contour->Append(MakeVertex(CadPoint(coordinate.x, coordinate.y, z), id, angle, static_cast<Int32>(k)));
			}
		}
		if (polygon != nullptr) {
			polygon->SetClosed(closed);
			// Entry 0 of the ids carries the polygon's last vertex id, which Store writes there.
			if (hasVertexIds)
				polygon->SetLastVertexId(data.vertexIds[0]);
			else
				polygon->RenumberVertices(false);
		}
	} catch (...) {
		// Building vertices can throw while the handles are locked, so the half-built polygon is
		// dropped and the handles are unlocked before the exception goes on.
		DeletePolygon();
		UnlockHandles(store);
		throw;
	}
	UnlockHandles(store);
	SetLoaded(polygon != nullptr);
}

PolygonCounts PolygonMemo::CountsOf(const CadPolygon& outline, UInt32 word)
{
	PolygonCounts result;
	result.word = word;
	// A square outline, closed, with a triangular hole gives 5 + 4 = 9 coordinates and 2 contours.
	ForEachStoredContour(outline, [&](const CadPolygon& contour) {
		const Int32 length = StoredLength(outline, contour);
		result.coordinateCount += length;
		++result.contourCount;
		// Starts at 1 because a contour's first stored vertex has no edge leading to it. Store
		// must use the same condition, as the arc handle has room for exactly this many records.
		for (Int32 i = 1; i < length; ++i) {
			if (StoredVertex(outline, contour, i).IsArc())
				++result.arcCount;
		}
	});
	return result;
}

bool PolygonMemo::Store(MemoStore& store)
{
	// A part never read loads itself first: storing it back must write what the host holds.
	EnsureLoaded(GetMaskBit());
	if (!HasData())
		return false;
	// The fourth word is carried over from the old counts, since it is the holder's and cannot be
	// derived from the polygon.
	counts = CountsOf(*polygon, counts.word);
	PolygonData data;
	// PrepareStore gets the counts by reference before the handles are sized, so what it changes
	// there decides their size.
	if (!PrepareStore(store, counts) || !AllocateHandles(store, counts, data))
		return false;

	data.vertexIds[0] = polygon->GetLastVertexId();
	data.contourEnds[0] = 0;
	// The -1 lies far outside MarkerTolerance, so Load takes the outline as open.
	data.coordinates[0] = PolygonCoordRecord{polygon->IsClosed() ? 0.0 : -1.0, 0.0};
	if (data.vertexDoubles != nullptr)
		data.vertexDoubles[0] = 0.0;
	// Runs on across all contours and is raised before use, so vertices start at entry 1, behind
	// the marker.
	Int32 k = 0;
	Int32 contourNumber = 0;
	Int32 arc = 0;
	ForEachStoredContour(*polygon, [&](const CadPolygon& contour) {
		const Int32 length = StoredLength(*polygon, contour);
		for (Int32 i = 0; i < length; ++i) {
			const PolyPoint& vertex = StoredVertex(*polygon, contour, i);
			++k;
			data.vertexIds[k] = vertex.GetVertexId();
			data.coordinates[k] = PolygonCoordRecord{vertex.GetX(), vertex.GetY()};
			if (data.vertexDoubles != nullptr)
				data.vertexDoubles[k] = vertex.GetZ();
			// For a closed A, B, C, D stored as D, A, B, C, D, an arc ending at B gives the record
			// {2, 3, angle}. An arc ending at D is skipped at place 0 and written once, at the
			// last place, as {4, 5, angle}.
			if (i > 0 && vertex.IsArc())
				data.arcs[arc++] = PolygonArcRecord{k - 1, k, vertex.GetAngle()};
			// Called while the polygon handles are still locked.
			FinishStore(vertex, store, k);
		}
		// The end is the last coordinate written, the form in which Load takes differences.
		data.contourEnds[++contourNumber] = k;
	});
	UnlockHandles(store);
	return true;
}

void PolygonMemo::Read(ElementRecord& record)
{
	PolygonCounts* header = RecordCounts(record);
	// Despite the name, the record is written here, from the held polygon and without loading one.
	if (polygon != nullptr && header != nullptr)
		*header = CountsOf(*polygon, header->word);
}

PolygonCounts* PolygonMemo::RecordCounts(ElementRecord&)
{
	return nullptr;
}

}  // namespace morvanix
