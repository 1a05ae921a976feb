// What the roof, slab, mesh, profile and free-form wrappers share over their embedded records: the
// 16-byte ID field, the two side flag triples, attribute wrappers of record indices, levels kept
// relative to the home storey, and one measured value asked of the host.
#pragma once

#include <cstddef>

#include "framework/core/text/String.h"
#include "framework/model/attributes/AttributeRove.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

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

// A level relative to the home storey, made absolute (or back) when the flag is set and the
// storey is found.
double ToAbsolute(const Element& element, double level, bool absolute);
double FromAbsolute(const Element& element, double level, bool absolute);

// One measured value of the linked element: the double at that byte of the host's quantity record
// of the element's type, asked anew; 0 when the host fails.
double AskQuantity(const ElementRove& rove, std::size_t at);

}  // namespace RecordValues

}  // namespace morvanix
