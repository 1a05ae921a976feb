/*
 * Wraps one curtain wall as a copied host record plus memo parts that are loaded and stored
 * separately. Pens, line style, fill and points are read from and written to the record alone,
 * while quantities are queried from the host through the element's link. LoadFrom, LoadMemo and
 * StoreMemo connect the parts to the host's memo by pairing each with its mask bit. The polygon
 * spans both sides: its coordinates travel in the memo, its counts in the record.
 */
#include "framework/elements/curtainwall/CurtainWall.h"

#include <cstring>
#include <memory>

#include "framework/core/text/FieldText.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/curtainwall/QuantityQuery.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

namespace {

// The memo bytes of the polygon's coordinates and of the part blocks.
constexpr UInt32 CoordinatesByte = 0, SegmentsByte = 128, FramesByte = 132, PanelsByte = 136, JunctionsByte = 140,
				 AccessoriesByte = 144;

Pen PenOf(Int16 index)
{
	return Pen(AttributeRove(index, AttributeType::Pen, nullptr));
}

}  // namespace

CurtainWall::CurtainWall(const ElementRecord& source, const ElementRove& link) : Element(link), record(source) {}

// Each base is named because a handwritten copy constructor default-constructs those left out, and
// the copy would silently lose that part.
CurtainWall::CurtainWall(const CurtainWall& other)
	: Element(other),
	  AccessoryMemo(other),
	  FrameMemo(other),
	  JunctionMemo(other),
	  PanelMemo(other),
	  PolygonMemo(other),
	  SegmentMemo(other),
	  IFCMemo(other),
	  record(other.record)
{
}

CurtainWall::CurtainWall(CadPolygon* polygon) : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	// Owns the polygon from the start, so it is freed if the host call throws before SetPolygon
	// takes it.
	std::unique_ptr<CadPolygon> taken(polygon);
	std::memset(&record, 0, sizeof record);
	GetHostElement(record, nullptr);
	record.head.memoFlag = 1;
	if (taken != nullptr)
		SetPolygon(taken.release());
}

CurtainWall::~CurtainWall() = default;

Element* CurtainWall::Create(const ElementRecord& source, const ElementRove& link)
{
	return source.head.typeID == TypeID ? new CurtainWall(source, link) : nullptr;
}

String CurtainWall::GetID() const
{
	return FieldText(CurtainWallRecord().id, sizeof CurtainWallRecord().id);
}

void CurtainWall::SetID(const String& id)
{
	id.CopyTo(CurtainWallRecord().id, static_cast<Int32>(sizeof CurtainWallRecord().id));
}

// The byte is an offset into the host's quantity record, and the quantity getters differ just in
// the offset they pass.
double CurtainWall::Quantity(std::size_t byte) const
{
	return QueryQuantity(rove, byte);
}

double CurtainWall::GetMeasure15() const
{
	return Quantity(Quantity15Byte);
}

double CurtainWall::GetSurfaceArea()
{
	return Quantity(Quantity16Byte);
}

double CurtainWall::GetHeight()
{
	return Quantity(HeightByte);
}

double CurtainWall::GetLength()
{
	return Quantity(LengthByte);
}

// From here to GetQuantity79 the offsets rise by 8, the size of a double: 48 + 8 * (n - 72), so 75
// reads byte 72 and 79 reads byte 104.
double CurtainWall::GetQuantity72() const
{
	return Quantity(48);
}
double CurtainWall::GetQuantity73() const
{
	return Quantity(56);
}
double CurtainWall::GetQuantity74() const
{
	return Quantity(64);
}
double CurtainWall::GetQuantity75() const
{
	return Quantity(72);
}
double CurtainWall::GetQuantity76() const
{
	return Quantity(80);
}
double CurtainWall::GetQuantity77() const
{
	return Quantity(88);
}
double CurtainWall::GetQuantity78() const
{
	return Quantity(96);
}
double CurtainWall::GetQuantity79() const
{
	return Quantity(104);
}

Pen CurtainWall::GetPen(Int32 role) const
{
	const CurtainWallElementRecord& wall = CurtainWallRecord();
	switch (role) {
	case 0:
	case 1:
		return PenOf(wall.pen);
	case 5:
		return PenOf(wall.secondPen);
	case 7:
		return PenOf(wall.thirdPen);
	default:
		return PenOf(0);
	}
}

void CurtainWall::SetPen(const Pen& pen, Int32 role)
{
	// The record holds 16-bit pen numbers, so the index is narrowed here.
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	CurtainWallElementRecord& wall = CurtainWallRecord();
	switch (role) {
	case 0:
		// Role 0 overwrites the separate pens as well: pen 4 for role 0, then pen 9 for role 7,
		// leaves 4, 4 and 9. In the other order all three end as 4.
		wall.pen = wall.secondPen = wall.thirdPen = index;
		break;
	case 1:
		wall.pen = index;
		break;
	case 5:
		wall.secondPen = index;
		break;
	case 7:
		wall.thirdPen = index;
		break;
	default:
		break;
	}
}

LineStyle CurtainWall::GetLineStyle(Int32 role) const
{
	// Roles other than 0 and 1 get line type 0 rather than an error.
	const Int16 index = (role == 0 || role == 1) ? CurtainWallRecord().lineType : 0;
	return LineStyle(AttributeRove(index, AttributeType::LineType, nullptr));
}

void CurtainWall::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		CurtainWallRecord().lineType = static_cast<Int16>(style.GetIndex());
}

Pattern* CurtainWall::GetComposite(Int32 role) const
{
	return role == 0 || role == 1 ? ElementPattern::FillOf(CurtainWallRecord().fill) : nullptr;
}

void CurtainWall::SetComposite(const Pattern& pattern, Int32 role)
{
	Int16 fill = 0;
	// The number goes to a local first, so a refused pattern or another role leaves the record's
	// fill untouched.
	if ((role == 0 || role == 1) && ElementPattern::FillNumber(pattern, fill))
		CurtainWallRecord().fill = fill;
}

CadPoint CurtainWall::GetReferencePoint() const
{
	const HostCoord3D& begin = CurtainWallRecord().begin;
	return CadPoint(begin.x, begin.y, begin.z);
}

PolyPoint CurtainWall::GetEndPoint() const
{
	const HostCoord3D& end = CurtainWallRecord().end;
	return PolyPoint(CadPoint(end.x, end.y, end.z), GetEndAngle(), 0);
}

PolyEdge CurtainWall::GetBaseEdge() const
{
	return PolyEdge(GetReferencePoint(), GetEndPoint());
}

// Replaces the record alone; memo parts already loaded keep their contents.
bool CurtainWall::Refresh()
{
	std::unique_ptr<ElementRecord> scratch(new ElementRecord);
	const bool done = GetHostElement(*scratch, nullptr);
	// A failed read leaves the record as it was rather than zeroed.
	if (done)
		record = *scratch;
	record.head.memoFlag = 1;
	return done;
}

void CurtainWall::SetPolygon(CadPolygon* polygon)
{
	if (polygon != nullptr)
		polygon->SetClosed(true);
	// Qualified to reach the base: an unqualified call would be this override again and recurse
	// without end.
	PolygonMemo::SetPolygon(polygon);
}

// The counts come from the wall's own record, so the store is not consulted.
PolygonCounts CurtainWall::GetStoredCounts(MemoStore&)
{
	return *RecordCounts(record);
}

// Views the polygon header inside the wall record as counts. The result points into the target, so
// writing through it changes that record, and it is valid only as long as the target lives.
PolygonCounts* CurtainWall::RecordCounts(ElementRecord& target)
{
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<CurtainWallElementRecord&>(target).polygon);
}

ElementRecord* CurtainWall::NewHostRecord() const
{
	std::unique_ptr<ElementRecord> made(ElementPattern::NewHostRecord(*this, record));
	// Puts the polygon's counts into the new record, not into the wall's own. The cast lets Read
	// be called from this const method, and the smart pointer frees the record if Read throws.
	const_cast<CurtainWall*>(this)->PolygonMemo::Read(*made);
	return made.release();
}

void CurtainWall::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// The casts pick the right base subobject for each part. A part missing from this table would
	// not be offered for loading, and its mask must agree with the one in StoreMemo.
	ElementPattern::LoadMemo(*this, mask, store,
							 {{static_cast<AccessoryMemo*>(this), AccessoryMemo::MemoMask},
							  {static_cast<FrameMemo*>(this), FrameMemo::MemoMask},
							  {static_cast<JunctionMemo*>(this), JunctionMemo::MemoMask},
							  {static_cast<PanelMemo*>(this), PanelMemo::MemoMask},
							  {static_cast<PolygonMemo*>(this), PolygonMask},
							  {static_cast<SegmentMemo*>(this), SegmentMemo::MemoMask}});
}

// The polygon is left out of the mask, so it is not requested again here.
void CurtainWall::TakeCreated()
{
	// The parts sent were the source's: the host made new ones with identities of their own.
	ElementPattern::LoadAndRelease(*this,
								   AccessoryMemo::MemoMask | FrameMemo::MemoMask | JunctionMemo::MemoMask |
									   PanelMemo::MemoMask | SegmentMemo::MemoMask,
								   nullptr);
}

// This one override serves the memo bases, so whichever part needs data asks through the same
// wall.
void CurtainWall::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* CurtainWall::StoreMemo(UInt32& mask)
{
	// Panels, junctions and accessories go too: without them a copy stored as new would come
	// without its panels, and a change made to one of them would be answered true and dropped.
	const ElementPattern::Parts parts = {{static_cast<PolygonMemo*>(this), PolygonMask},
										  {static_cast<SegmentMemo*>(this), SegmentMemo::MemoMask},
										  {static_cast<FrameMemo*>(this), FrameMemo::MemoMask},
										  {static_cast<PanelMemo*>(this), PanelMemo::MemoMask},
										  {static_cast<JunctionMemo*>(this), JunctionMemo::MemoMask},
										  {static_cast<AccessoryMemo*>(this), AccessoryMemo::MemoMask}};
	// The callback works out the mask from the filled block rather than from the parts tried.
	return ElementPattern::StoreMemo(mask, parts, [](ElementMemoStore& store) {
		const struct {
			UInt32 byte;
			UInt32 bit;
		} handles[] = {{AccessoriesByte, AccessoryMemo::MemoMask}, {FramesByte, FrameMemo::MemoMask},
					   {JunctionsByte, JunctionMemo::MemoMask},	   {PanelsByte, PanelMemo::MemoMask},
					   {CoordinatesByte, PolygonMask},			   {SegmentsByte, SegmentMemo::MemoMask}};
		UInt32 written = 0;
		for (const auto& handle : handles) {
			// A part that left its field null adds no bit: with just the polygon and the
			// accessories present, the mask is 1 | 0x08000000 = 0x08000001.
			if (store.GetMemo()->fields[MemoField(handle.byte)] != nullptr)
				written |= handle.bit;
		}
		return written;
	});
}

}  // namespace morvanix
