/*
 * Holds the cut line of a marker as one owned polygon and converts it to and from the host's array
 * of coordinates. The accessors load it on demand, and Load takes the number of points from the
 * owner's record, not from the memo. Setting a line marks the part as loaded, so a later read does
 * not replace it.
 */
#include "framework/elements/drafting/SectionLineMemo.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/core/memory/BadAllocation.h"
#include "framework/core/memory/Memory.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

constexpr Int32 LineGet = 55;
constexpr Int32 LineAddress = 56;

}  // namespace

SectionLineMemo::SectionLineMemo(const SectionLineMemo& other)
	: Memo(other), line(other.line != nullptr ? new CadPolygon(*other.line) : nullptr)
{
}

SectionLineMemo::~SectionLineMemo()
{
	delete line;
}

bool SectionLineMemo::HasData() const
{
	return line != nullptr && line->IsValid(false);
}

bool SectionLineMemo::Store(MemoStore& store)
{
	// Loaded first: a marker read without its memo still has a cut line at the host.
	EnsureLoaded(MemoMask);
	if (!HasData())
		return false;
	const Int32 count = line->GetCount();
	// One entry for each vertex, without a leading dummy: 3 points of two doubles take 48 bytes.
	GSHandle handle = MemAllocHandle(static_cast<GSSize>(count) * static_cast<GSSize>(sizeof(PolygonCoordRecord)));
	auto* entries = reinterpret_cast<PolygonCoordRecord*>(*handle);
	for (Int32 i = 0; i < count; ++i) {
		const PolyPoint* point = line->GetVertex(i);
		entries[i] = PolygonCoordRecord{point->GetX(), point->GetY()};
	}
	// The new handle is complete before the old one is freed and replaced, so the store does not
	// keep two.
	GSHandle* field = store.Address(LineAddress);
	MemFreeHandle(*field);
	*field = handle;
	return true;
}

void SectionLineMemo::Load(MemoStore& store)
{
	delete line;
	line = nullptr;
	// Marked before the handle is looked at, so a memo without a cut line also counts as loaded
	// and is not asked for again.
	SetLoaded(true);
	const GSHandle handle = store.Get(LineGet);
	if (handle == nullptr)
		return;
	// The record names the count; the handle may hold fewer entries, and none beyond it is read.
	const Int64 held = MemHandleSize(handle) / static_cast<GSSize>(sizeof(PolygonCoordRecord));
	// If the record names 5 points and the handle has room for 3, then 3 are read. With 1 or 0 the
	// line stays null.
	const Int64 count = std::min<Int64>(GetStoredPointCount(), held);
	if (count < 2)
		return;
	// Held locally until the last vertex is in, so an exception frees the half-built polygon and
	// leaves the line null.
	std::unique_ptr<CadPolygon> made(new CadPolygon(static_cast<Int32>(count), 0, false));
	for (Int64 i = 0; i < count; ++i) {
		PolygonCoordRecord entry;
		std::memcpy(&entry, *handle + i * static_cast<Int64>(sizeof entry), sizeof entry);
		made->InsertVertex(new PolyPoint(CadPoint(entry.x, entry.y, 0.0), 0.0, 0), CadPolygon::NotFound);
	}
	line = made.release();
}

CadPolygon* SectionLineMemo::GetCutLine()
{
	EnsureLoaded(MemoMask);
	return line;
}

void SectionLineMemo::SetCutLine(CadPolygon* polygon)
{
	SetLoaded(true);
	// Passing the held polygon back must not delete it.
	if (polygon != line) {
		delete line;
		line = polygon;
	}
}

void SectionLineMemo::GetCounts(Int32 (&counts)[4])
{
	std::memset(counts, 0, sizeof counts);
	// The counts stay zeroed if loading fails or there is no line.
	if (EnsureLoaded(MemoMask) && line != nullptr) {
		counts[0] = line->GetCount();
		counts[1] = 1;
	}
}

}  // namespace morvanix
