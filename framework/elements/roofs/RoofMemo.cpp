/*
 * Carries a roof's per-vertex edge records, values and materials between the host's parallel
 * arrays and the RoofPoints of a polygon. On loading, the arrays are locked and kept in reading
 * while the base class builds the outline, and MakeVertex picks the entries for each vertex. On
 * storing, PrepareStore must come first to size the arrays, then FinishStore fills one entry per
 * vertex. WrittenParts finally tells from the store's handles which parts are there.
 */
#include "framework/elements/roofs/RoofMemo.h"

#include <cstring>

#include "framework/core/memory/Memory.h"
#include "framework/elements/roofs/RoofPoint.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/MemoStore.h"

namespace morvanix {

namespace {

// Calls visit with every vertex of the polygon and its holes.
template <typename Visit>
void ForEachVertex(const CadPolygon& polygon, Visit visit)
{
	for (Int32 i = 0; i < polygon.GetCount(); ++i)
		visit(*polygon.GetVertex(i));
	for (Int32 h = 0; h < polygon.GetSubPolygonCount(); ++h) {
		if (const CadPolygon* hole = polygon.GetSubPolygon(h)) {
			for (Int32 i = 0; i < hole->GetCount(); ++i)
				visit(*hole->GetVertex(i));
		}
	}
}

// A new zero-filled handle in the field, replacing (and freeing) the one there.
void NewArray(MemoStore& store, Int32 address, GSSize size)
{
	// Allocated before the old handle is freed, so the field goes straight from one handle to the
	// next.
	GSHandle fresh = MemAllocHandle(size);
	std::memset(*fresh, 0, static_cast<std::size_t>(size));
	GSHandle* field = store.Address(address);
	MemFreeHandle(*field);
	*field = fresh;
}

// Entry k of an array handle, when the handle holds it.
template <typename T>
T* EntryOf(GSHandle handle, Int32 k)
{
	if (handle == nullptr || k < 0)
		return nullptr;
	const GSSize size = MemHandleSize(handle);
	// The whole entry must fit: entry 2 of an Int16 array needs 6 bytes.
	if ((static_cast<GSSize>(k) + 1) * static_cast<GSSize>(sizeof(T)) > size)
		return nullptr;
	return reinterpret_cast<T*>(*handle) + k;
}

}  // namespace

RoofMemo::RoofMemo(const RoofMemo& other) : PolygonMemo(other) {}

RoofMemo& RoofMemo::operator=(const RoofMemo& other)
{
	// The base part alone is copied, since reading holds locks and pointers that belong to a load
	// in progress on one object.
	PolygonMemo::operator=(other);
	return *this;
}

void RoofMemo::Release()
{
	for (GSHandle handle : reading.handles) {
		if (handle != nullptr)
			MemUnlockHandle(handle);
	}
	// Clearing the handles makes a second call harmless and sends MakeVertex back to plain
	// vertices.
	reading = Arrays();
}

void RoofMemo::Load(MemoStore& store)
{
	Release();
	const Int32 slots[3] = {EdgesGet, ValuesGet, MaterialsGet};
	for (int i = 0; i < 3; ++i) {
		GSHandle handle = store.Get(slots[i]);
		if (handle == nullptr)
			continue;
		// Locked because the raw pointers taken from the handles below are used until the outline
		// is built.
		MemLockHandle(handle);
		reading.handles[i] = handle;
	}
	if (GSHandle edges = reading.handles[0]) {
		reading.edges = reinterpret_cast<const RoofEdgeRecord*>(*edges);
		// The division drops a partial entry at the end of the array.
		reading.edgeCount = MemHandleSize(edges) / static_cast<GSSize>(sizeof(RoofEdgeRecord));
	}
	if (GSHandle values = reading.handles[1]) {
		reading.values = reinterpret_cast<const Int32*>(*values);
		reading.valueCount = MemHandleSize(values) / static_cast<GSSize>(sizeof(Int32));
	}
	if (GSHandle materials = reading.handles[2]) {
		reading.materials = reinterpret_cast<const Int16*>(*materials);
		reading.materialCount = MemHandleSize(materials) / static_cast<GSSize>(sizeof(Int16));
	}
	try {
		PolygonMemo::Load(store);
	} catch (...) {
		// Unlocks before passing the exception on, otherwise the handles would stay locked and
		// reading would point into a store that may be gone.
		Release();
		throw;
	}
	Release();
}

PolyPoint* RoofMemo::MakeVertex(const CadPoint& point, Int32 id, double angle, Int32 k) const
{
	if (reading.handles[0] == nullptr && reading.handles[1] == nullptr && reading.handles[2] == nullptr)
		return PolygonMemo::MakeVertex(point, id, angle, k);
	RoofEdgeRecord edge{0, 0, 0.0};
	// Each array is checked against its own length, so a short one gives zeros without affecting
	// the others. With 5 edge records, k = 4 is the last one read.
	if (k >= 0 && k < reading.edgeCount)
		std::memcpy(&edge, reading.edges + k, sizeof edge);
	const Int32 value = k >= 0 && k < reading.valueCount ? reading.values[k] : 0;
	const Int32 material = k >= 0 && k < reading.materialCount ? reading.materials[k] : 0;
	return new RoofPoint(PolyPoint(point, angle, id), edge, value, material);
}

bool RoofMemo::PrepareStore(MemoStore& store, PolygonCounts& counts)
{
	const CadPolygon* polygon = GetPolygon();
	if (polygon == nullptr)
		return false;
	bool anyRoofPoint = false;
	bool anyMaterial = false;
	bool anyValue = false;
	// Plain vertices fail the cast and count for nothing, so an outline without RoofPoints gets no
	// new arrays.
	ForEachVertex(*polygon, [&](const PolyPoint& vertex) {
		if (const RoofPoint* point = dynamic_cast<const RoofPoint*>(&vertex)) {
			anyRoofPoint = true;
			anyMaterial = anyMaterial || point->material != 0;
			anyValue = anyValue || point->roofValue != 0;
		}
	});
	// One more than the coordinates because entry 0 is unused: 4 coordinates need entries 0 to 4,
	// which is 10 bytes of materials.
	const GSSize entries = static_cast<GSSize>(counts.coordinateCount) + 1;
	if (anyRoofPoint)
		NewArray(store, EdgesAddress, entries * static_cast<GSSize>(sizeof(RoofEdgeRecord)));
	if (anyMaterial)
		NewArray(store, MaterialsAddress, entries * static_cast<GSSize>(sizeof(Int16)));
	if (anyValue)
		NewArray(store, ValuesAddress, entries * static_cast<GSSize>(sizeof(Int32)));
	return true;
}

void RoofMemo::FinishStore(const PolyPoint& vertex, MemoStore& store, Int32 k)
{
	const RoofPoint* point = dynamic_cast<const RoofPoint*>(&vertex);
	if (point == nullptr)
		return;  // the arrays were made zero-filled
	// EntryOf gives null for an array that the store lacks or that is too short for k, and that
	// field is then skipped.
	if (RoofEdgeRecord* edge = EntryOf<RoofEdgeRecord>(store.Get(EdgesGet), k))
		std::memcpy(edge, &point->edge, sizeof *edge);
	if (Int32* value = EntryOf<Int32>(store.Get(ValuesGet), k))
		*value = point->roofValue;
	if (Int16* material = EntryOf<Int16>(store.Get(MaterialsGet), k))
		*material = static_cast<Int16>(point->material);
}

UInt32 RoofMemo::WrittenParts(const MemoStore& store)
{
	// Goes by the handles present, not by the polygon. With all four there the mask is 0x60000009,
	// equal to MemoMask.
	UInt32 mask = 0;
	if (store.Get(1) != nullptr)
		mask |= PolygonBit;
	if (store.Get(EdgesGet) != nullptr)
		mask |= EdgeBit;
	if (store.Get(ValuesGet) != nullptr)
		mask |= ValueBit;
	if (store.Get(MaterialsGet) != nullptr)
		mask |= MaterialBit;
	return mask;
}

}  // namespace morvanix
