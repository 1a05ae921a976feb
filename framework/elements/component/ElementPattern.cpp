/*
 * Carries out the work that element wrappers share: building host records and moving memo parts
 * between the host and the wrapper. A load passes through the wrapper's LoadMemo, takes a store
 * from FetchMemo if none was given, and ends in ReadParts or, without a memo, in NoMemo. The
 * unread mark links loading with storing: NoMemo sets it for placed elements, ReadParts clears it,
 * and StoreMemo gives no block while a part has it. The remaining helpers translate fill and pen
 * numbers and add up measures of polygon holes.
 */
#include "framework/elements/component/ElementPattern.h"

#include <cstring>
#include <memory>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/memos/Memo.h"
#include "framework/model/memos/PolygonMemo.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

ElementRecord* ElementPattern::NewHostRecord(const Element& element, const ElementRecord& embedded,
											 PolygonMemo* polygon)
{
	std::unique_ptr<ElementRecord> made(new ElementRecord);
	std::memcpy(static_cast<void*>(made.get()), &embedded, sizeof embedded);
	// The head is filled after the copy, so the link's values replace those of the embedded
	// record.
	element.GetRove().GetElemHeadPart(made->head);
	if (polygon != nullptr)
		polygon->Read(*made);
	return made.release();
}

ElementRecord* ElementPattern::NewHostRecord(const Element& element, const ElementRecord& embedded, std::size_t size)
{
	std::unique_ptr<ElementRecord> made(new ElementRecord);
	std::memset(static_cast<void*>(made.get()), 0, sizeof *made);
	// The size must not exceed a full record. For a text, 280 bytes are copied and the rest keeps
	// the zeros set above.
	std::memcpy(static_cast<void*>(made.get()), &embedded, size);
	element.GetRove().GetElemHeadPart(made->head);
	return made.release();
}

void ElementPattern::LoadMemo(Element& element, UInt32 mask, ElementMemoStore*& store, Parts parts)
{
	// Widening the mask lets one fetch serve every part still lacking data. With parts of bits 2
	// and 4, a request for 4 becomes 6 if the part of bit 2 is not loaded.
	if (!Element::creatingFromMemo) {
		for (const Part& part : parts) {
			if (!part.memo->IsLoaded() || !part.memo->HasData())
				mask |= part.bit;
		}
	}
	if (store == nullptr)
		store = FetchMemo(element, mask);
	if (store == nullptr) {
		NoMemo(element, mask, parts);
		return;
	}
	ReadParts(mask, *store, parts);
}

bool ElementPattern::IsPlaced(const Element& element)
{
	const ElementRove& rove = element.GetRove();
	// Either identifier is enough: an index of 0 with a GUID set still counts as placed, but
	// without a drawing neither does.
	return element.GetDrawing() != nullptr && (rove.GetIndex() != 0 || rove.GetGuid() != GS::Guid());
}

void ElementPattern::NoMemo(const Element& element, UInt32 mask, Parts parts)
{
	const bool placed = IsPlaced(element);
	for (const Part& part : parts) {
		if ((mask & part.bit) == 0)
			continue;
		if (placed) {
			// A part holding content of its own keeps it; the others have nothing of the host's.
			if (!part.memo->IsLoaded() || !part.memo->HasData()) {
				part.memo->SetLoaded(false);
				part.memo->SetUnread(true);
			}
		} else {
			// Nothing to read: the parts count as loaded, so they are not asked for again.
			part.memo->SetLoaded(true);
		}
	}
}

void ElementPattern::ReadParts(UInt32 mask, MemoStore& store, Parts parts)
{
	for (const Part& part : parts) {
		if ((mask & part.bit) != 0) {
			// The mark is cleared before the load, so one set during Load would remain.
			part.memo->SetUnread(false);
			part.memo->Load(store);
		}
	}
}

bool ElementPattern::AnyUnread(Parts parts)
{
	for (const Part& part : parts) {
		if (part.memo->IsUnread())
			return true;
	}
	return false;
}

ElementMemoStore* ElementPattern::FetchMemo(const Element& element, UInt32 mask)
{
	Drawing* drawing = element.GetDrawing();
	if (drawing == nullptr)
		return nullptr;
	// This pointer frees only the block itself, not the handles in it. That is why the failure
	// path disposes of them explicitly, and why nothing is disposed once they have been copied
	// into the store.
	std::unique_ptr<ElementMemoRecord> memo(drawing->GetElementMemo(element.GetRove(), mask));
	if (memo == nullptr)
		return nullptr;
	ElementMemoStore* store = nullptr;
	try {
		store = new ElementMemoStore;
	} catch (...) {
		// The host's handles are ours from the call on: without a store to take them they go here.
		HostApi::DisposeElementMemo(memo.get());
		throw;
	}
	// The handles move into the store's own block, which frees them.
	*store->GetMemo() = *memo;
	return store;
}

ElementMemoRecord* ElementPattern::StoreMemo(UInt32& mask, Parts parts)
{
	// Which parts hold data is asked once they have written themselves: writing may load a part.
	return StoreMemo(mask, parts, [parts](ElementMemoStore&) {
		// The captured list is only a view of the caller's array, so this function must not be
		// kept beyond the call.
		UInt32 written = 0;
		for (const Part& part : parts) {
			if (part.memo->HasData())
				written |= part.bit;
		}
		return written;
	});
}

ElementMemoRecord* ElementPattern::StoreMemo(UInt32& mask, Parts parts,
											 const std::function<UInt32(ElementMemoStore&)>& written)
{
	mask = 0;
	std::unique_ptr<ElementMemoRecord> block(new ElementMemoRecord);
	std::memset(static_cast<void*>(block.get()), 0, sizeof *block);
	// Declared after the block, the store is destroyed first, while the block it works on still
	// exists. Until it is marked shared, an early return leaves the handles with the store.
	ElementMemoStore store(block.get());
	for (const Part& part : parts) {
		if (!part.memo->Store(store))
			return nullptr;
	}
	// This check follows the writing because a part may be loaded only when it is stored, and that
	// read can fail.
	if (AnyUnread(parts))
		return nullptr;
	const UInt32 bits = written(store);
	// The block and its handles go to the caller.
	store.SetShared(true);
	// The mask is set last, so a null result or an exception leaves it at 0.
	mask = bits;
	return block.release();
}

void ElementPattern::LoadThrough(Element& element, UInt32 mask, MemoStore*& temporary)
{
	// LoadMemo needs a reference to an ElementMemoStore pointer, which the caller's MemoStore
	// pointer cannot supply, so a local one stands between. It starts null, which makes LoadMemo
	// find its own store, and the caller's pointer is assigned only on success.
	ElementMemoStore* store = nullptr;
	try {
		element.LoadMemo(mask, store);
	} catch (...) {
		delete store;
		throw;
	}
	temporary = store;
}

// The store is taken over and deleted on both paths, so the caller must not use its pointer
// afterwards. LoadMemo may fill the local copy when it was null, and that store is deleted too.
void ElementPattern::LoadAndRelease(Element& element, UInt32 mask, ElementMemoStore* store)
{
	try {
		element.LoadMemo(mask, store);
	} catch (...) {
		delete store;
		throw;
	}
	delete store;
}

// The sign picks the class: -3 gives composite 3, 5 gives fill 5.
Pattern* ElementPattern::StructureOf(Int16 structure)
{
	if (structure < 0)
		return new Composite(AttributeRove(static_cast<Int16>(-structure), AttributeType::Composite, nullptr));
	if (structure > 0)
		return new Fill(AttributeRove(structure, AttributeType::Fill, nullptr));
	return nullptr;
}

Pattern* ElementPattern::FillOf(Int16 fill)
{
	return fill != 0 ? new Fill(AttributeRove(fill, AttributeType::Fill, nullptr)) : nullptr;
}

bool ElementPattern::FillNumber(const Pattern& pattern, Int16& number)
{
	// Either the object's class or its link's type marks a composite. The number is then left as
	// it was, so callers must check the result before using it.
	if (dynamic_cast<const Composite*>(&pattern) != nullptr || pattern.GetRove().GetType() == AttributeType::Composite)
		return false;
	number = static_cast<Int16>(pattern.GetRove().GetIndex());
	return true;
}

Pen ElementPattern::GetFourPens(Int16 own, Int16 ninth, Int16 tenth, Int16 eleventh, Int32 role)
{
	Int16 index = 0;
	switch (role) {
	case 0:
	case 1:
		index = own;
		break;
	case 9:
		index = ninth;
		break;
	case 10:
		index = tenth;
		break;
	case 11:
		index = eleventh;
		break;
	default:
		break;
	}
	return Pen(AttributeRove(index, AttributeType::Pen, nullptr));
}

// Roles 5 and 7 are aliases for writing only. Setting pen 12 for role 5 makes GetFourPens return
// 12 for role 10, but still index 0 for role 5.
void ElementPattern::SetFourPens(Int16& own, Int16& ninth, Int16& tenth, Int16& eleventh, const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	switch (role) {
	case 0:
		own = ninth = tenth = eleventh = index;
		break;
	case 1:
		own = index;
		break;
	case 5:
	case 10:
		tenth = index;
		break;
	case 7:
	case 11:
		eleventh = index;
		break;
	case 9:
		ninth = index;
		break;
	default:
		break;
	}
}

namespace {

// A null polygon counts as having no holes, and a null sub-polygon is skipped. Only direct
// sub-polygons are visited: two measuring 2.0 and 3.5 give 5.5.
template <class Measure>
double SumOverHoles(const CadPolygon* polygon, Measure measure)
{
	double sum = 0.0;
	const Int32 count = polygon != nullptr ? polygon->GetSubPolygonCount() : 0;
	for (Int32 i = 0; i < count; ++i) {
		if (const CadPolygon* hole = polygon->GetSubPolygon(i))
			sum += measure(*hole);
	}
	return sum;
}

}  // namespace

double ElementPattern::HoleArea(const CadPolygon* polygon)
{
	return SumOverHoles(polygon, [](const CadPolygon& hole) { return hole.GetArea(true, false); });
}

double ElementPattern::HolePerimeter(const CadPolygon* polygon)
{
	return SumOverHoles(polygon, [](const CadPolygon& hole) { return hole.GetPerimeter2D(); });
}

}  // namespace morvanix
