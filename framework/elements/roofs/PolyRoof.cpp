/*
 * Keeps a multi-plane roof with its pivot polygon and the single roofs the host decomposes it
 * into. Shelter deals with the roof polygon first, then LoadMemo and StoreMemo add the pivot part
 * to the same memo. While the pivot part loads, MakeVertex turns the pivot records into
 * PivotPoints; on writing, PrepareStore makes the record handle and FinishStore fills it vertex by
 * vertex. The plane count, the planes and the slope all go through Convert, which fills the roof
 * list once.
 */
#include "framework/elements/roofs/PolyRoof.h"

#include <cstring>
#include <memory>

#include "framework/core/memory/Memory.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/PivotPoint.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

// Searches the holes by recursion too, because one PivotPoint anywhere is enough to need the
// record handle.
bool HasPivotPoint(const CadPolygon& polygon)
{
	for (Int32 i = 0; i < polygon.GetCount(); ++i) {
		if (dynamic_cast<const PivotPoint*>(polygon.GetVertex(i)) != nullptr)
			return true;
	}
	for (Int32 h = 0; h < polygon.GetSubPolygonCount(); ++h) {
		if (const CadPolygon* hole = polygon.GetSubPolygon(h)) {
			if (HasPivotPoint(*hole))
				return true;
		}
	}
	return false;
}

}  // namespace

// The pivot polygon

PolyRoof::PivotPolygon::PivotPolygon(PolyRoof& owner, const PolygonCounts& counts)
	: owner(owner), recordCounts(counts)
{
}

// The owner is given separately, since the copy must load through its own roof and not through the
// one it was copied from.
PolyRoof::PivotPolygon::PivotPolygon(PolyRoof& owner, const PivotPolygon& other)
	: PolygonMemo(other), owner(owner), recordCounts(other.recordCounts)
{
}

void PolyRoof::PivotPolygon::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(owner, mask, temporary);
}

PolygonCounts* PolyRoof::PivotPolygon::RecordCounts(ElementRecord& record)
{
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<PolyRoofElementRecord&>(record).pivotCounts);
}

const PolygonSlots& PolyRoof::PivotPolygon::GetSlots() const
{
	// The pivot records have slots of their own, 85 and 86, and are not in this table; the
	// overrides below read and write them.
	static const PolygonSlots pivotSlots = {77, 78, 79, 80, 81, 82, 83, 84, 0, 0};
	return pivotSlots;
}

void PolyRoof::PivotPolygon::Load(MemoStore& store)
{
	// These members lend the records to MakeVertex while the base builds the polygon. They are
	// cleared on success and on failure, as the handle belongs to the store and must not be used
	// after Load.
	records = store.Get(RecordsGet);
	recordCount = 0;
	if (records != nullptr) {
		MemLockHandle(records);
		// The division drops an incomplete record at the end: 150 bytes hold 5 records of 28
		// bytes, and the last 10 bytes are ignored.
		recordCount = MemHandleSize(records) / static_cast<GSSize>(sizeof(PivotRecord));
	}
	try {
		PolygonMemo::Load(store);
	} catch (...) {
		if (records != nullptr)
			MemUnlockHandle(records);
		records = nullptr;
		throw;
	}
	if (records != nullptr)
		MemUnlockHandle(records);
	records = nullptr;
}

PolyPoint* PolyRoof::PivotPolygon::MakeVertex(const CadPoint& point, Int32 id, double angle, Int32 k) const
{
	// Without pivot records a plain vertex is made, and a polygon of plain vertices later makes
	// PrepareStore leave the record handle alone.
	if (records == nullptr)
		return PolygonMemo::MakeVertex(point, id, angle, k);
	PivotRecord record;
	std::memset(&record, 0, sizeof record);
	if (k >= 0 && k < recordCount)
		std::memcpy(&record, *records + static_cast<std::size_t>(k) * sizeof record, sizeof record);
	return new PivotPoint(record, point, angle, id);
}

bool PolyRoof::PivotPolygon::PrepareStore(MemoStore& store, PolygonCounts& counts)
{
	const CadPolygon* polygon = GetPolygon();
	if (polygon == nullptr)
		return false;
	if (HasPivotPoint(*polygon)) {
		// The extra record makes room for an index equal to the coordinate count: 4 coordinates
		// give 5 records, or 140 bytes, for k from 0 to 4. Zero filling matters because
		// FinishStore skips vertices that carry no record.
		const GSSize size = (static_cast<GSSize>(counts.coordinateCount) + 1) * static_cast<GSSize>(sizeof(PivotRecord));
		GSHandle fresh = MemAllocHandle(size);
		std::memset(*fresh, 0, static_cast<std::size_t>(size));
		GSHandle* field = store.Address(RecordsAddress);
		MemFreeHandle(*field);
		*field = fresh;
	}
	return true;
}

void PolyRoof::PivotPolygon::FinishStore(const PolyPoint& vertex, MemoStore& store, Int32 k)
{
	const PivotPoint* point = dynamic_cast<const PivotPoint*>(&vertex);
	GSHandle handle = store.Get(RecordsGet);
	if (point == nullptr || handle == nullptr || k < 0)
		return;  // the records were made zero-filled
	// The whole record has to fit. In a handle of 140 bytes k = 4 ends exactly at 140 and is
	// written, while k = 5 would need 168 and is passed over.
	if ((static_cast<GSSize>(k) + 1) * static_cast<GSSize>(sizeof(PivotRecord)) > MemHandleSize(handle))
		return;
	std::memcpy(*handle + static_cast<std::size_t>(k) * sizeof(PivotRecord), &point->GetPivotRecord(),
				sizeof(PivotRecord));
}

// The roof

PolyRoof::PolyRoof(const ElementRecord& source, const ElementRove& rove) : Shelter(source, rove)
{
	pivot = new PivotPolygon(*this, PivotCountsOfRecord());
}

PolyRoof::PolyRoof() : Shelter(ElementRove(0, element_id(TypeID), nullptr))
{
	// Without the tool's defaults the new roof is still a poly roof.
	if (!LoadDefaults()) {
		ShelterRecord().kind = Kind;
		record.head.memoFlag = 1;
	}
	// Made only after the defaults are in, because the pivot part copies the record's counts once
	// and does not follow later changes to them.
	pivot = new PivotPolygon(*this, PivotCountsOfRecord());
}

PolyRoof::PolyRoof(const PolyRoof& other) : Shelter(other)
{
	if (other.pivot != nullptr)
		pivot = new PivotPolygon(*this, *other.pivot);
}

PolyRoof::~PolyRoof()
{
	delete pivot;
	delete roofs;
}

PolygonCounts PolyRoof::PivotCountsOfRecord() const
{
	const PolygonCountsRecord& held = PolyRecord().pivotCounts;
	PolygonCounts counts;
	counts.coordinateCount = held.coordinateCount;
	counts.contourCount = held.contourCount;
	counts.arcCount = held.arcCount;
	counts.word = held.word;
	return counts;
}

Element* PolyRoof::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::CreateOfKind<PolyRoof>(source, rove, TypeID,
												  reinterpret_cast<const ShelterElementRecord&>(source).kind, Kind);
}

bool PolyRoof::LoadDefaults()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read leaves a zeroed record: the wrapper's own is kept.
	if (!GetHostElement(*filled, nullptr))
		return false;
	TakeRecord(*filled);
	record.head.memoFlag = 1;
	return true;
}

ElementRecord* PolyRoof::NewHostRecord() const
{
	ElementRecord* made = ElementPattern::NewHostRecord(*this, record, const_cast<PolyRoof*>(this));
	if (pivot != nullptr)
		pivot->Read(*made);
	return made;
}

void PolyRoof::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// Shelter may already have fetched a store, which is then used again; the memo is fetched here
	// only when there is none.
	Shelter::LoadMemo(mask, store);
	if (pivot == nullptr)
		return;
	// A pivot part that is unread or empty is added even if the caller did not ask for it. While
	// an element is being created from a memo, the mask is taken as given.
	if (!Element::creatingFromMemo && (!pivot->IsLoaded() || !pivot->HasData()))
		mask |= PivotMask;
	if (store == nullptr)
		store = ElementPattern::FetchMemo(*this, mask);
	const ElementPattern::Parts parts = {{pivot, PivotMask}};
	if (store == nullptr)
		ElementPattern::NoMemo(*this, mask, parts);
	else
		ElementPattern::ReadParts(mask, *store, parts);
}

ElementMemoRecord* PolyRoof::StoreMemo(UInt32& mask)
{
	// The unique_ptr frees only the block itself. Handles inside it go through DisposeElementMemo,
	// which is why that call comes before the block is dropped below.
	std::unique_ptr<ElementMemoRecord> block(Shelter::StoreMemo(mask));
	// The pivot polygon is read before it is tested: a roof never read writes the one the host holds.
	if (pivot != nullptr)
		pivot->EnsureLoaded(PivotMask);
	// What the host could not hand out is not written over.
	if (RoofMemo::IsUnread() || (pivot != nullptr && pivot->IsUnread())) {
		if (block != nullptr)
			HostApi::DisposeElementMemo(block.get());
		mask = 0;
		return nullptr;
	}
	// With no pivot polygon to add, Shelter's result goes out as it is, which may be null.
	if (pivot == nullptr || !pivot->HasData())
		return block.release();
	const bool fresh = block == nullptr;
	if (fresh) {
		block.reset(new ElementMemoRecord);
		// The block is zeroed so that the store finds null handles in it and not leftover values.
		std::memset(static_cast<void*>(block.get()), 0, sizeof *block);
	}
	bool written = false;
	{
		ElementMemoStore store(block.get());
		// The block is the caller's: its handles go only when nothing of it is handed out.
		store.SetShared(true);
		try {
			// Success also requires a coordinate handle, so that the pivot bit is not set for a
			// polygon that wrote nothing.
			written = pivot->Store(store) && store.Get(pivot->GetSlots().coordinatesGet) != nullptr;
		} catch (...) {
			HostApi::DisposeElementMemo(block.get());
			throw;
		}
	}
	if (written)
		mask |= PivotMask;
	// Only a block made here for the pivot alone is thrown away. One that came from Shelter still
	// holds the roof polygon and is returned without the pivot bit.
	if (fresh && !written) {
		HostApi::DisposeElementMemo(block.get());
		return nullptr;
	}
	return block.release();
}

bool PolyRoof::Convert()
{
	// The list doubles as the mark that the host was asked, so an empty one means asked without
	// result. Changes to the roof after the first call do not alter the planes.
	if (roofs != nullptr)
		return roofs->GetCount() > 0;
	roofs = new RoofList;
	PolyRoofConverter converter(*roofs, GetDrawing());
	// Whatever the host answers, the roofs it generated are kept and it is not asked again. The host
	// decomposes the element of its current database.
	const GS::Guid guid = GetGuid();
	if (MakeDrawingCurrent())
		HostApi::DecomposeElementParts(guid, &converter);
	return roofs->GetCount() > 0;
}

UInt32 PolyRoof::GetPlaneCount()
{
	return Convert() ? roofs->GetCount() : 0;
}

// The plane stays owned by this roof's list and must not be deleted by the caller. An index past
// the end gives null.
Shelter* PolyRoof::GetPlane(UInt32 index)
{
	if (!Convert() || index >= roofs->GetCount())
		return nullptr;
	return (*roofs)[index];
}

double PolyRoof::GetSlopeAngle()
{
	const UInt32 count = GetPlaneCount();
	// No planes have no slope (rather than 0/0).
	if (count == 0)
		return 0.0;
	double sum = 0.0;
	// Every plane weighs the same whatever its size: slopes of 30 and 40 give 35. GetPlane cannot
	// return null here, as i stays below the count just taken.
	for (UInt32 i = 0; i < count; ++i)
		sum += GetPlane(i)->GetSlopeAngle();
	return sum / count;
}

CadPolygon* PolyRoof::GetPivotPolygon()
{
	if (pivot == nullptr)
		return nullptr;
	RoofMemo::EnsureLoaded(PivotMask);
	return pivot->GetPolygon();
}

void PolyRoof::SetPivotPolygon(CadPolygon* polygon)
{
	// The polygon is given up by the caller in both cases. Without a pivot memo it is deleted, so
	// it must not be used after the call.
	if (pivot != nullptr)
		pivot->SetPolygon(polygon);
	else
		delete polygon;
}

GSErrCode PolyRoofConverter::GeneratePartElement(const GS::Guid&, const GS::Guid&, const ElementRecord& record,
												 ElementMemoRecord* memo)
{
	// Other parts are answered with NoError, so that skipping them is not reported to the host as
	// a failure.
	if (record.head.typeID != Shelter::TypeID)
		return NoError;
	ElementRove link(record.head, drawing);
	// The roof stays owned here until the list has taken it, so it is freed if Append throws.
	// Releasing it earlier would leak it, and not releasing it would delete it twice.
	std::unique_ptr<Roof> roof(new Roof(record, link, memo));
	list.Append(roof.get());
	roof.release();
	return NoError;
}

}  // namespace morvanix
