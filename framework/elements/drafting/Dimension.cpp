/*
 * Edits a linear dimension inside its embedded host record, where the text note and the marker are
 * records of their own. Pens, fonts and styles are wrappers built from those fields on request,
 * and the setters write their values back. Several setters reach the same field, such as the text
 * pen through a role, a whole text style or SetTextPen, so the last call wins. The memo methods
 * satisfy the element interface, but there is no memo data to store.
 */
#include "framework/elements/drafting/Dimension.h"

#include <cstring>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/drafting/DraftingSupport.h"
#include "framework/model/attributes/ArrowStyle.h"
#include "framework/model/attributes/Font.h"
#include "framework/model/text/TextStyle.h"

namespace morvanix {

using namespace drafting;

LinearDimension::LinearDimension() : Dimension(ElementRove(0, element_id(TypeID), nullptr))
{
	// Keeps the fields defined if LoadDefaults gets nothing from the host.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	LoadDefaults();
}

LinearDimension::LinearDimension(const ElementRecord& source, const ElementRove& rove)
	: Dimension(rove), record(source)
{
}

LinearDimension::LinearDimension(const LinearDimension& other)
	: Dimension(other), DimensionMemo(other), record(other.record)
{
}

LinearDimension::~LinearDimension() = default;

Element* LinearDimension::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<LinearDimension>(source, rove, TypeID);
}

Pen LinearDimension::GetPen(Int32 role) const
{
	// Role 0 reads the line pen alone, though writing it sets three pens. After pen 5 for role 0
	// and pen 3 for role 14, role 0 still reads 5 and role 14 reads 3.
	switch (role) {
	case 0:
	case 1:
		return PenOf(DimRecord().linePen);
	case 14:
		return PenOf(DimRecord().text.pen);
	case 15:
		return PenOf(DimRecord().marker.arrow.pen);
	default:
		return PenOf(0);
	}
}

void LinearDimension::SetPen(const Pen& pen, Int32 role)
{
	// Narrowed once to the record's 16-bit width, so all the roles below store the same value.
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	DimensionElementRecord& dimension = DimRecord();
	switch (role) {
	case 0:
		dimension.linePen = index;
		dimension.text.pen = index;
		dimension.marker.arrow.pen = index;
		break;
	case 1:
		dimension.linePen = index;
		break;
	case 14:
		dimension.text.pen = index;
		break;
	case 15:
		dimension.marker.arrow.pen = index;
		break;
	default:
		break;
	}
}

TextStyle* LinearDimension::GetTextStyle(Int32 role) const
{
	// The style is a new object that the caller must delete; other roles give null, so the result
	// needs a test before use.
	return MainRole(role) ? new TextStyle(DimRecord().text) : nullptr;
}

void LinearDimension::SetTextStyle(const TextStyle& style, Int32 role, Int32, Int32)
{
	// Despite its name, GetNoteRecord is the writing step: it receives the dimension's own note to
	// fill. The two unnamed parameters have no effect.
	if (MainRole(role))
		style.GetNoteRecord(DimRecord().text);
}

ArrowStyle* LinearDimension::GetArrowStyle(Int32 role) const
{
	if (!MainRole(role))
		return nullptr;
	const DimensionMarkerRecord& marker = DimRecord().marker;
	return new ArrowStyle(marker.arrow.arrowType, PenOf(marker.arrow.pen), marker.arrow.size, marker.options);
}

void LinearDimension::SetArrowStyle(const ArrowStyle& style, Int32 role)
{
	if (!MainRole(role))
		return;
	DimensionMarkerRecord& marker = DimRecord().marker;
	style.GetArrowData(marker.arrow);
	// The options lie outside the arrow part filled above and need their own copy. The size is
	// taken from the record, so the style must supply at least that many bytes.
	std::memcpy(marker.options, style.GetMarkerOptions(), sizeof marker.options);
}

CadPoint LinearDimension::GetReferencePoint() const
{
	return CadPoint(DimRecord().reference.x, DimRecord().reference.y, 0.0);
}

void LinearDimension::SetFrom(const CadPoint& point)
{
	// The point's z is dropped; GetReferencePoint reports 0 for it.
	DimRecord().reference.x = point.GetX();
	DimRecord().reference.y = point.GetY();
}

Font LinearDimension::GetFont() const
{
	return Font(AttributeRove(static_cast<Int16>(DimRecord().text.font), AttributeType::Font, nullptr));
}

Pen LinearDimension::GetTextPen() const
{
	return PenOf(DimRecord().text.pen);
}

void LinearDimension::SetFont(const Font& font)
{
	// Only the font index changes here, unlike SetTextStyle, which passes the whole note to the
	// style.
	DimRecord().text.font = font.GetIndex();
}

void LinearDimension::SetTextPen(const Pen& pen)
{
	// The same field as role 14 of SetPen; the line and marker pens keep their values.
	DimRecord().text.pen = pen.GetIndex();
}

bool LinearDimension::SetFlag1(bool on)
{
	DimRecord().flag1 = on ? 1 : 0;
	// The result is the state just set, not the previous one; the other three flag setters do
	// likewise.
	return on;
}

bool LinearDimension::SetFlag2(bool on)
{
	DimRecord().flag2 = on ? 1 : 0;
	return on;
}

bool LinearDimension::SetFlag3(bool on)
{
	DimRecord().flag3 = on ? 1 : 0;
	return on;
}

bool LinearDimension::SetFlag4(bool on)
{
	DimRecord().flag4 = on ? 1 : 0;
	return on;
}

void LinearDimension::LoadDefaults()
{
	LoadHostRecord(*this, record, DimensionElementRecord::Size);
	// Comes after the host read because that copy covers the head as well.
	record.head.memoFlag = 1;
}

ElementRecord* LinearDimension::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record);
}

void LinearDimension::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<DimensionMemo*>(this), DimensionMemo::MemoMask}});
}

ElementMemoRecord* LinearDimension::StoreMemo(UInt32& mask)
{
	// The caller's mask is cleared together with the null result, so it names no memo part for
	// which there is no record.
	mask = 0;
	return nullptr;
}

void LinearDimension::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	LoadThrough(*this, mask, temporary);
}

}  // namespace morvanix
