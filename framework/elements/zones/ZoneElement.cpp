/*
 * Wraps a zone's host record together with its stamp component and its outline. The record is
 * filled from a given record, from a linked element or from defaults, and the stamp is normally
 * looked up through the zone's category. Setters and plain getters work directly on the record,
 * measures are queried through the rove, and the outline is reached through the polygon memo part.
 * Record and component both name the stamp, so code that changes one has to carry the index to the
 * other. NewHostRecord and StoreMemo turn this state back into a record and a memo block that the
 * caller owns.
 */
#include "framework/elements/zones/ZoneElement.h"

#include <cstring>
#include <memory>

#include "framework/core/text/FieldText.h"
#include "framework/core/host/Host.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/curtainwall/QuantityQuery.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Specification.h"
#include "framework/model/drawings/Storey.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

// Memo bytes of the polygon's coordinates, the parameters and the gables.
constexpr UInt32 CoordinatesByte = 0;

Pen PenOf(Int16 index)
{
	return Pen(AttributeRove(index, AttributeType::Pen, nullptr));
}

// The category's stamp wins; the index stored in the record is used only when that lookup gives
// index 0. It reads from source because it runs while the base class is being built, before the
// zone's own record is filled.
ComponentRove StampOfRecord(const ElementRecord& source)
{
	const ZoneElementRecord& zone = reinterpret_cast<const ZoneElementRecord&>(source);
	ComponentRove stamp = ZoneElement::FindStamp(AttributeRove(zone.category, AttributeType::ZoneCategory, nullptr));
	if (stamp.GetIndex() == 0)
		stamp = ComponentRove(zone.stampIndex, ZoneCategory::StampKind, theHost.GetLibrary());
	return stamp;
}

ElementRove NewZoneRove()
{
	return ElementRove(0, element_id(ZoneElement::TypeID), nullptr);
}

}  // namespace

// The key stays empty without a specification, or when the attribute is missing or is no zone
// category. A rove is returned even then, so a caller that needs a fallback tests its index for 0,
// as StampOfRecord does.
ComponentRove ZoneElement::FindStamp(const AttributeRove& category)
{
	String key;
	if (Specification* specification = theHost.GetSpecification()) {
		std::unique_ptr<Attribute> attribute(specification->GetAttribute(category));
		if (const ZoneCategory* zoneCategory = dynamic_cast<const ZoneCategory*>(attribute.get()))
			key = zoneCategory->GetStampName();
	}
	return ComponentRove(key, ZoneCategory::StampKind, theHost.GetLibrary());
}

ZoneElement::ZoneElement(const ElementRecord& source, const ElementRove& link)
	: ComponentElem(link, StampOfRecord(source))
{
	TakeRecord(source);
	// Must follow TakeRecord, whose copy would put the source's index back. The component may have
	// come from the category and so differ from the stored index.
	ZoneRecord().stampIndex = component.GetIndex();
}

ZoneElement::ZoneElement(const ComponentRove& stamp) : ComponentElem(NewZoneRove(), stamp)
{
	ReadDefaults();
}

ZoneElement::ZoneElement(const String& stampName, Library* library)
	: ComponentElem(NewZoneRove(), ComponentRove(stampName, ZoneCategory::StampKind, library))
{
	ReadDefaults();
	ZoneRecord().stampIndex = component.GetIndex();
}

ZoneElement::ZoneElement(const ElementRove& link, const ComponentRove& stamp) : ComponentElem(link, stamp)
{
	std::unique_ptr<ElementRecord> read(new ElementRecord);
	GetHostElement(*read, nullptr);
	TakeRecord(*read);
}

ZoneElement::ZoneElement(const ZoneCategory& category)
	: ComponentElem(NewZoneRove(), FindStamp(category.GetRove()))
{
	ReadDefaults();
}

// The category is known only once the defaults are in the record, so the base starts with an empty
// component and the stamp is set afterwards.
ZoneElement::ZoneElement(bool keepMemo) : ComponentElem(NewZoneRove(), ComponentRove())
{
	ReadDefaults();
	SetComponent(FindStamp(AttributeRove(ZoneRecord().category, AttributeType::ZoneCategory, nullptr)), true, true);
	if (!keepMemo)
		ElementPattern::LoadAndRelease(*this, allMemoParts, nullptr);
}

ZoneElement::ZoneElement(const ZoneElement& other)
	: ComponentElem(other), PolygonMemo(other), IFCMemo(other), record(other.record)
{
}

ZoneElement::~ZoneElement() = default;

Element* ZoneElement::Create(const ElementRecord& source, const ElementRove& link)
{
	return source.head.typeID == TypeID ? new ZoneElement(source, link) : nullptr;
}

// Zeroes the full record and then copies only the zone's own bytes, so nothing from an earlier
// element or from the source's tail stays behind. The source must not be this wrapper's own
// record, which the first step would wipe; callers read into a separate one.
void ZoneElement::TakeRecord(const ElementRecord& source)
{
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &source, ZoneElementRecord::Size);
}

void ZoneElement::ReadDefaults()
{
	std::memset(&record, 0, sizeof record);
	std::unique_ptr<ElementRecord> read(new ElementRecord);
	GetHostElement(*read, nullptr);
	TakeRecord(*read);
	// Set after the copy, since TakeRecord replaces the head as well.
	record.head.memoFlag = 1;
}

// Reads into a scratch record, as TakeRecord clears the old contents before copying. Only the
// record is replaced here; the memo flag is set whatever the result.
bool ZoneElement::Refresh()
{
	std::unique_ptr<ElementRecord> scratch(new ElementRecord);
	const bool done = GetHostElement(*scratch, nullptr);
	// A failed read leaves the record as it was rather than zeroed.
	if (done)
		TakeRecord(*scratch);
	record.head.memoFlag = 1;
	return done;
}

String ZoneElement::GetID() const
{
	return FieldText(ZoneRecord().id, sizeof ZoneRecord().id);
}

// The limit passed on is the field's own size in bytes, so it follows the record layout; the two
// text setters below do the same.
void ZoneElement::SetID(const String& id)
{
	id.CopyTo(ZoneRecord().id, static_cast<Int32>(sizeof ZoneRecord().id));
}

String ZoneElement::GetShortText() const
{
	return FieldText(ZoneRecord().number, sizeof ZoneRecord().number);
}

String ZoneElement::GetLongText() const
{
	return FieldText(ZoneRecord().name, sizeof ZoneRecord().name);
}

void ZoneElement::SetShortText(const String& text)
{
	text.CopyTo(ZoneRecord().number, static_cast<Int32>(sizeof ZoneRecord().number));
}

void ZoneElement::SetLongText(const String& text)
{
	text.CopyTo(ZoneRecord().name, static_cast<Int32>(sizeof ZoneRecord().name));
}

// The argument is a byte offset into the host's quantities, so the numbers below must match that
// layout. Doubles take 8 bytes: the one at 24 ends at 32, where two Int32 values at 32 and 36 fill
// the space up to the double at 40. The wrapper keeps no copy of the results.
double ZoneElement::Quantity(std::size_t byte) const
{
	return QueryQuantity(rove, byte);
}

double ZoneElement::GetMeasure13() const
{
	return Quantity(0);
}
double ZoneElement::GetMeasure17() const
{
	return Quantity(120);
}
double ZoneElement::GetMeasure24() const
{
	return Quantity(16);
}
double ZoneElement::GetQuantity79() const
{
	return Quantity(24);
}
double ZoneElement::GetQuantity80() const
{
	return Quantity(40);
}
Int32 ZoneElement::GetQuantity81() const
{
	return QueryQuantityInt32(rove, 32);
}
Int32 ZoneElement::GetQuantity82() const
{
	return QueryQuantityInt32(rove, 36);
}
double ZoneElement::GetQuantity83() const
{
	return Quantity(48);
}
double ZoneElement::GetQuantity84() const
{
	return Quantity(56);
}
double ZoneElement::GetQuantity85() const
{
	return Quantity(64);
}
double ZoneElement::GetQuantity86() const
{
	return Quantity(72);
}
double ZoneElement::GetQuantity87() const
{
	return Quantity(112);
}
double ZoneElement::GetQuantity88() const
{
	return Quantity(168);
}
double ZoneElement::GetQuantity89() const
{
	return Quantity(176);
}
double ZoneElement::GetQuantity90() const
{
	return Quantity(184);
}
double ZoneElement::GetQuantity91() const
{
	return Quantity(160);
}
double ZoneElement::GetQuantity92() const
{
	return Quantity(144);
}
double ZoneElement::GetQuantity93() const
{
	return Quantity(128);
}
double ZoneElement::GetQuantity94() const
{
	return Quantity(136);
}
double ZoneElement::GetQuantity95() const
{
	return Quantity(192);
}
double ZoneElement::GetQuantity96() const
{
	return Quantity(200);
}
double ZoneElement::GetQuantity97() const
{
	return Quantity(208);
}

// The qualified call reaches the memo part's own polygon. The zone's GetPolygon would return a new
// copy that had to be deleted.
Int32 ZoneElement::GetHoleCount() const
{
	const CadPolygon* polygon = const_cast<ZoneElement*>(this)->PolygonMemo::GetPolygon();
	return polygon != nullptr ? polygon->GetSubPolygonCount() : 0;
}

double ZoneElement::GetMeasure22() const
{
	return ElementPattern::HoleArea(const_cast<ZoneElement*>(this)->PolygonMemo::GetPolygon());
}

// Roles 0 and 1 read the same pen, and an unlisted role gives the pen of index 0.
Pen ZoneElement::GetPen(Int32 role) const
{
	const ZoneElementRecord& zone = ZoneRecord();
	switch (role) {
	case 0:
	case 1:
		return PenOf(zone.pen);
	case 2:
		return PenOf(zone.secondPen);
	case 5:
		return PenOf(zone.thirdPen);
	case 7:
		return PenOf(zone.fourthPen);
	default:
		return PenOf(0);
	}
}

// Role 0 sets all four pens, while reading role 0 reports only the first. After pen 5 for role 0
// and then pen 7 for role 2, role 0 still reads 5 and role 2 reads 7. Unlisted roles change
// nothing.
void ZoneElement::SetPen(const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	ZoneElementRecord& zone = ZoneRecord();
	switch (role) {
	case 0:
		zone.pen = zone.secondPen = zone.thirdPen = zone.fourthPen = index;
		break;
	case 1:
		zone.pen = index;
		break;
	case 2:
		zone.secondPen = index;
		break;
	case 5:
		zone.thirdPen = index;
		break;
	case 7:
		zone.fourthPen = index;
		break;
	default:
		break;
	}
}

Finish ZoneElement::GetFinish(Int32 role) const
{
	return Finish(role == 0 || role == 1 ? ZoneRecord().finish : static_cast<Int16>(0));
}

void ZoneElement::SetFinish(const Finish& finish, Int32 role)
{
	if (role == 0 || role == 1)
		ZoneRecord().finish = static_cast<Int16>(finish.GetIndex());
}

// The record holds the bottom relative to the storey: 0.5 on a storey at 3.0 gives 3.5 when
// absolute. Without a storey the stored value is returned as it is.
double ZoneElement::GetBottomLevel(bool absolute) const
{
	double level = ZoneRecord().bottom;
	if (absolute) {
		if (const Storey* storey = GetStorey())
			level += storey->GetLevel();
	}
	return level;
}

void ZoneElement::SetElevation(double level, bool)
{
	if (const Storey* storey = GetStorey())
		level -= storey->GetLevel();
	ZoneRecord().bottom = level;
}

CadPoint ZoneElement::GetFirstPosition() const
{
	return CadPoint(ZoneRecord().firstPosition.x, ZoneRecord().firstPosition.y, GetBottomLevel(true));
}

CadPoint ZoneElement::GetSecondPosition() const
{
	return CadPoint(ZoneRecord().secondPosition.x, ZoneRecord().secondPosition.y, GetBottomLevel(true));
}

// Only x and y are stored. The getter takes its z from the absolute bottom level, so the point's z
// is dropped.
void ZoneElement::SetFirstPosition(const CadPoint& point)
{
	ZoneRecord().firstPosition = {point.GetX(), point.GetY()};
}

void ZoneElement::SetSecondPosition(const CadPoint& point)
{
	ZoneRecord().secondPosition = {point.GetX(), point.GetY()};
}

// The outline's first vertex, or the second position when there is no outline or it has no
// vertices; the count is checked before vertex 0 is read.
CadPoint ZoneElement::GetReferencePoint() const
{
	const CadPolygon* polygon = const_cast<ZoneElement*>(this)->PolygonMemo::GetPolygon();
	if (polygon == nullptr || polygon->GetCount() == 0)
		return GetSecondPosition();
	const PolyPoint* first = polygon->GetVertex(0);
	return CadPoint(first->GetX(), first->GetY(), GetBottomLevel(true));
}

CadPolygon* ZoneElement::GetPolygon() const
{
	const CadPolygon* polygon = const_cast<ZoneElement*>(this)->PolygonMemo::GetPolygon();
	return polygon != nullptr ? polygon->Clone() : nullptr;
}

// The shift is the distance from the current reference point, measured before the level changes.
// With the first vertex at (2, 3) and a target of (5, 7), the whole outline moves by (3, 4).
void ZoneElement::SetFrom(const CadPoint& point)
{
	CadPolygon* polygon = PolygonMemo::GetPolygon();
	if (polygon != nullptr)
		*polygon += point - GetReferencePoint();
	SetElevation(point.GetZ(), true);
}

ZoneCategory ZoneElement::GetCategory() const
{
	return ZoneCategory(ZoneRecord().category);
}

// Takes only the index and library from the part and imposes the stamp kind, so the record and the
// component name the same stamp.
bool ZoneElement::SetComponent(const ComponentRove& part, bool full, bool reload)
{
	ZoneRecord().stampIndex = part.GetIndex();
	return ComponentElem::SetComponent(ComponentRove(part.GetIndex(), ZoneCategory::StampKind, part.GetLibrary()),
									   full, reload);
}

// The parameters are requested while the record and the component still name the old category and
// stamp, which the next steps replace.
void ZoneElement::SetCategory(const ZoneCategory& category)
{
	ComponentParameterMemo::EnsureLoaded(ParameterMask);
	ZoneRecord().category = category.GetRove().GetIndex();
	SetComponent(FindStamp(category.GetRove()), true, true);
	// Read back from the component now held, so the record follows the result of the change and
	// not the request.
	ZoneRecord().stampIndex = GetComponentRove().GetIndex();
}

PolygonCounts ZoneElement::GetStoredCounts(MemoStore&)
{
	return *RecordCounts(record);
}

// Points into the given record, so it is valid only as long as that record lives. The polygon
// field must keep the layout of PolygonCounts.
PolygonCounts* ZoneElement::RecordCounts(ElementRecord& target)
{
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<ZoneElementRecord&>(target).polygon);
}

// The new record stays in a smart pointer until the polygon part has finished with it, so an
// exception there does not leak it.
ElementRecord* ZoneElement::NewHostRecord() const
{
	std::unique_ptr<ElementRecord> made(ElementPattern::NewHostRecord(*this, record));
	const_cast<ZoneElement*>(this)->PolygonMemo::Read(*made);
	return made.release();
}

// Outside creation from a memo, an outline that is not loaded or has no data is added to whatever
// was asked for: a request for parameters alone becomes parameters and polygon. This comes before
// the base call, so that the base sees the wider mask. The base may leave the store null, which is
// then handled as having no memo.
void ZoneElement::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	if (!Element::creatingFromMemo && (!PolygonMemo::IsLoaded() || !PolygonMemo::HasData()))
		mask |= PolygonMask;
	ComponentElem::LoadMemo(mask, store);
	const ElementPattern::Parts polygon = {{static_cast<PolygonMemo*>(this), PolygonMask}};
	if (store == nullptr)
		ElementPattern::NoMemo(*this, mask, polygon);
	else
		ElementPattern::ReadParts(mask, *store, polygon);
}

void ZoneElement::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

// The mask is rebuilt from the block's fields, so the base's own mask is ignored. Both failure
// returns come before any bit is set and leave it 0.
ElementMemoRecord* ZoneElement::StoreMemo(UInt32& mask)
{
	mask = 0;
	UInt32 ignored = 0;
	std::unique_ptr<ElementMemoRecord> block(ComponentElem::StoreMemo(ignored));
	if (block == nullptr)
		return nullptr;
	// Declared after the block, so it is destroyed first, while the block still exists. It is
	// marked shared only after the last failure return.
	ElementMemoStore store(block.get());
	if (!PolygonMemo::Store(store) || PolygonMemo::IsUnread())
		return nullptr;
	// The block and its handles go to the caller.
	store.SetShared(true);
	// Each bit reports a handle that is really in the block: coordinates and parameters without
	// gables give the polygon and parameter bits only.
	if (block->fields[MemoField(CoordinatesByte)] != nullptr)
		mask |= PolygonMask;
	if (block->fields[MemoField(GableMemoByte)] != nullptr)
		mask |= GableMask;
	if (block->fields[MemoField(ParameterMemoByte)] != nullptr)
		mask |= ParameterMask;
	return block.release();
}

}  // namespace morvanix
