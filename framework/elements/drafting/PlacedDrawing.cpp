/*
 * Keeps a placed drawing as the host's raw element record plus two memo parts, a clip polygon and
 * a data block, which are read on demand. Getters and setters work straight on the record, while
 * the memo parts come in through LoadMemo and go out through StoreMemo. NewHostRecord and
 * StoreMemo both call LoadParts first, so the memo flag and the written mask rest on what the host
 * holds and not on what happened to be read before.
 */
#include "framework/elements/drafting/PlacedDrawing.h"

#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace drafting;

namespace {

constexpr Int32 TextInUse = 2;

}  // namespace

// The order matters: the clear comes first, then the source identifier, then LoadDefaults, which
// picks the identifier up from the record and carries it across the load.
PlacedDrawing::PlacedDrawing(const SourceId& source) : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(DrawingRecord().sourceId, source, sizeof(SourceId));
	LoadDefaults();
}

PlacedDrawing::PlacedDrawing(const ElementRecord& source, const ElementRove& rove) : Element(rove), record(source) {}

PlacedDrawing::PlacedDrawing(const PlacedDrawing& other)
	: Element(other), DrawingDataMemo(other), PolygonMemo(other), record(other.record)
{
}

PlacedDrawing::~PlacedDrawing() = default;

Element* PlacedDrawing::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<PlacedDrawing>(source, rove, TypeID);
}

Pen PlacedDrawing::GetPen(Int32 role) const
{
	// A role that MainRole rejects reads as index 0, while SetPen leaves the record alone for it.
	return PenOf(MainRole(role) ? DrawingRecord().pen : 0);
}

void PlacedDrawing::SetPen(const Pen& pen, Int32 role)
{
	if (MainRole(role))
		DrawingRecord().pen = static_cast<Int16>(pen.GetIndex());
}

CadPoint PlacedDrawing::GetReferencePoint() const
{
	return CadPoint(DrawingRecord().position.x, DrawingRecord().position.y, 0.0);
}

void PlacedDrawing::SetFrom(const CadPoint& point)
{
	DrawingRecord().position.x = point.GetX();
	DrawingRecord().position.y = point.GetY();
}

CadPolygon* PlacedDrawing::GetPolygon() const
{
	// The qualified call reaches the memo part's own getter, which is not const, hence the cast.
	// The part keeps its polygon; the caller gets a copy to delete.
	const CadPolygon* held = const_cast<PlacedDrawing*>(this)->PolygonMemo::GetPolygon();
	return held != nullptr ? new CadPolygon(*held) : nullptr;
}

String PlacedDrawing::GetTextA() const
{
	const DrawingElementRecord& drawing = DrawingRecord();
	// The field is read up to its full size at most. In a mode other than 2 the result is empty
	// even if the field still holds characters.
	return drawing.textAMode == TextInUse ? FieldText(drawing.textA, sizeof drawing.textA) : String();
}

String PlacedDrawing::GetTextB() const
{
	const DrawingElementRecord& drawing = DrawingRecord();
	return drawing.textBMode == TextInUse ? FieldText(drawing.textB, sizeof drawing.textB) : String();
}

CadPoint PlacedDrawing::GetSecondPoint() const
{
	return CadPoint(DrawingRecord().secondPoint.x, DrawingRecord().secondPoint.y, 0.0);
}

void PlacedDrawing::SetBox(const Cube& box)
{
	double corners[4];
	Cube normalised(box);
	// GetBox2D fills the corners in the order xMin, yMin, xMax, yMax, which the assignments below
	// rely on. It runs on a copy, so the caller's box is not changed.
	normalised.GetBox2D(corners);
	DrawingElementRecord& drawing = DrawingRecord();
	drawing.box.xMin = corners[0];
	drawing.box.yMin = corners[1];
	drawing.box.xMax = corners[2];
	drawing.box.yMax = corners[3];
}

void PlacedDrawing::SetSecondPoint(const CadPoint& point)
{
	DrawingRecord().secondPoint.x = point.GetX();
	DrawingRecord().secondPoint.y = point.GetY();
}

void PlacedDrawing::LoadDefaults()
{
	// The load below fills the record from the host, so the identifier is set aside here and put
	// back afterwards. The factor and the setting are also written after the load, or the host's
	// values would replace them.
	SourceId kept;
	std::memcpy(kept, DrawingRecord().sourceId, sizeof kept);
	LoadHostRecord(*this, record, DrawingElementRecord::Size);
	DrawingElementRecord& drawing = DrawingRecord();
	drawing.factor = 1.0;
	std::memcpy(drawing.sourceId, kept, sizeof kept);
	drawing.setting = 4;
	record.head.memoFlag = 0;
}

void PlacedDrawing::SetLibraryPart(const String& name)
{
	Int32 index = 0;
	Library* library = theHost.GetLibrary();
	if (library != nullptr && !name.IsEmpty())
		index = ComponentRove(name, 0, library).GetIndex();
	// Written in every case, so an empty name also clears a part set earlier.
	DrawingRecord().libIndex = index;
}

void PlacedDrawing::SetPolygon(CadPolygon* polygon)
{
	// The clip polygon must be closed, so the passed object itself is changed before the memo part
	// gets it. Null goes through as it is.
	if (polygon != nullptr)
		polygon->SetClosed(true);
	PolygonMemo::SetPolygon(polygon);
}

void PlacedDrawing::NewPolygon(const CadPolygon& polygon)
{
	SetPolygon(new CadPolygon(polygon));
}

ElementRecord* PlacedDrawing::NewHostRecord() const
{
	// Loading changes the memo parts, so this const method works through a non-const pointer to
	// itself.
	auto* self = const_cast<PlacedDrawing*>(this);
	// Both parts are read before the flag is set from them (one read brings both in).
	self->LoadParts();
	ElementRecord* made = ElementPattern::NewHostRecord(*this, record, self);
	const bool hasPolygon = self->PolygonMemo::IsLoaded() && self->PolygonMemo::HasData();
	// Parts the host could not hand out keep the flag: the memo is the host's still.
	const bool unread = self->PolygonMemo::IsUnread() || self->DrawingDataMemo::IsUnread();
	// With no polygon but a data block the flag is 1; with both parts read and both empty it is 0.
	made->head.memoFlag = (unread || hasPolygon || self->DrawingDataMemo::HoldsData()) ? 1 : 0;
	return made;
}

void PlacedDrawing::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// Each part is paired with its mask bit, so a mask of 0x801 names both. The casts select the
	// right base subobject of this class.
	ElementPattern::LoadMemo(*this, mask, store,
							 {{static_cast<PolygonMemo*>(this), 1}, {static_cast<DrawingDataMemo*>(this), 0x800}});
}

ElementMemoRecord* PlacedDrawing::StoreMemo(UInt32& mask)
{
	// Set before any early return, so a null result goes with an empty mask.
	mask = 0;
	std::unique_ptr<ElementMemoRecord> block(new ElementMemoRecord);
	// The block must start zeroed: further down, a field that is no longer null is the sign that
	// the data block was written.
	std::memset(static_cast<void*>(block.get()), 0, sizeof *block);
	ElementMemoStore store(block.get());
	UInt32 written = 0;
	// Both parts are read before either is tested, so a drawing never read writes what the host holds.
	LoadParts();
	// An unread part would be missing from the block, so no memo is made at all.
	if (PolygonMemo::IsUnread() || DrawingDataMemo::IsUnread())
		return nullptr;
	// A drawing without a clip polygon still writes its data block.
	if (PolygonMemo::HasData()) {
		if (!PolygonMemo::Store(store))
			return nullptr;
		written |= 1;
	}
	DrawingDataMemo::Store(store);
	if (block->fields[MemoField(DrawingDataMemoByte)] != nullptr)
		written |= DrawingDataMemo::MemoMask;
	// The block and its handles go to the caller.
	store.SetShared(true);
	// The mask is handed out only once both parts are done: a polygon and a data block give 1 |
	// 0x800 = 0x801.
	mask = written;
	return block.release();
}

void PlacedDrawing::LoadParts()
{
	// Nothing is read once both parts are loaded, so callers may call this each time they need
	// them.
	if (!PolygonMemo::IsLoaded() || !DrawingDataMemo::IsLoaded())
		PolygonMemo::EnsureLoaded(PolygonMemo::GetMaskBit());
}

void PlacedDrawing::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	LoadThrough(*this, mask, temporary);
}

PolygonCounts PlacedDrawing::GetStoredCounts(MemoStore&)
{
	// The counts come from the element's own record; the store is not consulted.
	return *RecordCounts(record);
}

PolygonCounts* PlacedDrawing::RecordCounts(ElementRecord& target)
{
	// The result points into the target record, so writing through it changes that record, and it
	// is valid only as long as the record is.
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<DrawingElementRecord&>(target).polygon);
}

}  // namespace morvanix
