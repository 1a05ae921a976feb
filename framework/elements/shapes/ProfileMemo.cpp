/*
 * Adapts the general polygon memo to a profile, whose polygon may be absent: loading marks the
 * part as loaded, and storing loads it first if need be, then writes only a polygon that is held.
 * It also works out polygon counts from the sizes of the store's handles.
 */
#include "framework/elements/shapes/ProfileMemo.h"

#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

// Having no polygon counts as valid, matching Store, which then succeeds without writing; only a
// held polygon goes through the base check.
bool ProfileMemo::HasData() const
{
	return HeldPolygon() == nullptr || PolygonMemo::HasData();
}

bool ProfileMemo::Store(MemoStore& store)
{
	// A profile never read loads itself first: storing it back must write what the host holds.
	EnsureLoaded(MemoMask);
	// Tested after EnsureLoaded, since before it a null polygon could just mean that nothing had
	// been read yet.
	if (HeldPolygon() == nullptr)
		return true;
	return PolygonMemo::Store(store);
}

void ProfileMemo::Load(MemoStore& store)
{
	PolygonMemo::Load(store);
	SetLoaded(true);
}

PolygonCounts ProfileMemo::GetStoredCounts(MemoStore& store)
{
	// Entry 0 of the coordinates and of the contour ends is a marker.
	const auto entries = [&store](Int32 slot, GSSize size, GSSize marker) {
		GSHandle handle = store.Get(slot);
		// Six coordinate entries less the marker give 5. A missing handle gives 0, and an empty
		// one would give 0 - 1 = -1, which the next line raises to 0.
		const GSSize count = handle != nullptr ? MemHandleSize(handle) / size - marker : 0;
		return static_cast<Int32>(count > 0 ? count : 0);
	};
	PolygonCounts counts;
	counts.coordinateCount = entries(ElementMemoStore::CoordinatesGet, sizeof(PolygonCoordRecord), 1);
	counts.contourCount = entries(ElementMemoStore::ContourEndsGet, sizeof(Int32), 1);
	// Arcs have no marker entry, so nothing is subtracted.
	counts.arcCount = entries(ElementMemoStore::ArcsGet, sizeof(PolygonArcRecord), 0);
	return counts;
}

void ProfileMemo::AdoptProfilePolygon(CadPolygon* polygon)
{
	SetPolygon(polygon);
}

void ProfileMemo::SetProfilePolygon(const CadPolygon& polygon)
{
	NewPolygon(polygon);
}

CadPolygon* ProfileMemo::GetProfilePolygon()
{
	return GetPolygon();
}

const CadPolygon* ProfileMemo::GetProfilePolygon() const
{
	return const_cast<ProfileMemo*>(this)->GetProfilePolygon();
}

}  // namespace morvanix
