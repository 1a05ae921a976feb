// What the roof, slab, mesh, profile and free-form wrappers share over their embedded records: the
// 16-byte ID field, the two side flag triples, attribute wrappers of record indices, materials by
// side, levels kept relative to the home storey, one measured value asked of the host, the record
// taken from the host, and the outline that the slab, mesh and roof are placed by.
#pragma once

#include <cstddef>

#include "framework/core/text/String.h"
#include "framework/model/attributes/AttributeRove.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "platform/api/ElementRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class CadPoint;
class CadPolygon;
class Element;
class ElementRove;

namespace RecordValues {

// The text of an ID field, read within its 16 bytes.
String ReadID(const char (&id)[16]);
// At most 15 bytes of whole characters and the terminator.
void WriteID(char (&id)[16], const String& text);

// Side 1 reads the first triple, any other side the second.
bool AllSideFlags(const UInt8 (&one)[3], const UInt8 (&five)[3], Int32 side);
bool SideFlag(const UInt8 (&one)[3], const UInt8 (&five)[3], Int32 side, Int32 flag);
// Flag -1 sets all three. Side 1 writes the first triple, 5 the second, 0 both, others nothing.
void SetSideFlag(UInt8 (&one)[3], UInt8 (&five)[3], Int32 side, Int32 flag, bool value);

inline Pen PenOf(Int16 index)
{
	return Pen(AttributeRove(index, AttributeType::Pen, nullptr));
}
inline LineStyle LineStyleOf(Int16 index)
{
	return LineStyle(AttributeRove(index, AttributeType::LineType, nullptr));
}

// The record's line type serves roles 0 and 1; other roles read index 0 and write nothing.
template <class R>
LineStyle MainLineStyle(const R& record, Int32 role)
{
	return LineStyleOf(role == 0 || role == 1 ? record.lineType : 0);
}
template <class R>
void SetMainLineStyle(R& record, const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		record.lineType = static_cast<Int16>(style.GetIndex());
}

// The material of a role in a record of three materials by side: roles 0 and 1 (and 6 where
// sixIsFirst) the first, 5 the second, 7 the third; null for the other roles.
template <class R>
auto SideMaterial(R& record, Int32 role, bool sixIsFirst) -> decltype(&record.materialA)
{
	switch (role) {
	case 0:
	case 1:
		return &record.materialA;
	case 6:
		return sixIsFirst ? &record.materialA : nullptr;
	case 5:
		return &record.materialB;
	case 7:
		return &record.materialC;
	default:
		return nullptr;
	}
}
template <class R>
Finish SideFinish(const R& record, Int32 role, bool sixIsFirst)
{
	const Int16* material = SideMaterial(record, role, sixIsFirst);
	return Finish(material != nullptr ? *material : static_cast<Int16>(0));
}
template <class R>
void SetSideFinish(R& record, const Finish& finish, Int32 role, bool sixIsFirst)
{
	if (Int16* material = SideMaterial(record, role, sixIsFirst))
		*material = static_cast<Int16>(finish.GetIndex());
}

// A level relative to the home storey, made absolute (or back) when the flag is set and the
// storey is found.
double ToAbsolute(const Element& element, double level, bool absolute);
double FromAbsolute(const Element& element, double level, bool absolute);

// One measured value of the linked element: the double at that byte of the host's quantity record
// of the element's type, asked anew; 0 when the host fails.
double AskQuantity(const ElementRove& rove, std::size_t at);

// The first size bytes of the source over a zeroed record.
void TakeRecord(ElementRecord& record, const ElementRecord& source, std::size_t size);
// The element's record as the host holds it (the tool's defaults for an element not placed) over
// the first size bytes, with the memo flag set; false, the record as it was, when the host cannot
// answer.
bool ReloadRecord(Element& element, ElementRecord& record, std::size_t size);
// The tool's defaults for an element not placed, with the memo flag set; an empty record (flag
// set) when the host has none.
void TakeDefaults(Element& element, ElementRecord& record, std::size_t size);

// An element placed by its outline (slab, mesh, roof): the outline's first vertex at the element's
// absolute bottom level, the origin when there is no vertex.
CadPoint OutlineStart(const Element& element, const CadPolygon* outline);
// A copy of the outline (the caller's), null without one.
CadPolygon* CopyOf(const CadPolygon* outline);
Int32 HoleCount(const CadPolygon* outline);
// The outline moved by the point less the reference point, then the element's level from the
// point's z.
void MoveOutline(Element& element, CadPolygon* outline, const CadPoint& point);

}  // namespace RecordValues

}  // namespace morvanix
