/*
 * Helpers that element wrappers call on their embedded host records, which are passed in because
 * nothing here keeps state. One group reads and writes ID text, side flags and storey-relative
 * levels. The loading group is a chain: TakeDefaults calls ReloadRecord, which asks the host and
 * copies through TakeRecord, and a host failure there ends in an empty record. The outline group
 * accepts a null polygon.
 */
#include "framework/elements/roofs/RecordValues.h"

#include <cstring>
#include <memory>

#include "framework/core/text/FieldText.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/drawings/Storey.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementEdit.h"

namespace morvanix {

namespace RecordValues {

String ReadID(const char (&id)[16])
{
	return FieldText(id, sizeof id);
}

void WriteID(char (&id)[16], const String& text)
{
	text.CopyTo(id, static_cast<Int32>(sizeof id));
}

bool AllSideFlags(const UInt8 (&one)[3], const UInt8 (&five)[3], Int32 side)
{
	const UInt8* group = side == 1 ? one : five;
	return group[0] != 0 && group[1] != 0 && group[2] != 0;
}

bool SideFlag(const UInt8 (&one)[3], const UInt8 (&five)[3], Int32 side, Int32 flag)
{
	const UInt8* group = side == 1 ? one : five;
	return group[flag] != 0;
}

void SetSideFlag(UInt8 (&one)[3], UInt8 (&five)[3], Int32 side, Int32 flag, bool value)
{
	const UInt8 byte = value ? 1 : 0;
	// Side 0 yields both triples, side 1 or 5 yields one triple and a null, and any other side
	// yields two nulls, so nothing is written.
	for (UInt8* group : {side == 0 || side == 1 ? one : nullptr, side == 0 || side == 5 ? five : nullptr}) {
		if (group == nullptr)
			continue;
		if (flag < 0)
			group[0] = group[1] = group[2] = byte;
		else
			group[flag] = byte;
	}
}

double ToAbsolute(const Element& element, double level, bool absolute)
{
	if (absolute) {
		if (const Storey* storey = element.GetStorey())
			level += storey->GetLevel();
	}
	return level;
}

double FromAbsolute(const Element& element, double level, bool absolute)
{
	if (absolute) {
		if (const Storey* storey = element.GetStorey())
			level -= storey->GetLevel();
	}
	return level;
}

double AskQuantity(const ElementRove& rove, std::size_t at)
{
	ElementEdit edit;
	// The same offset marks the wanted value in the request mask and later picks the double out of
	// the answer.
	edit.SetFlag(&edit.GetMask().bytes[at]);
	if (!edit.Apply(rove))
		return 0.0;
	return edit.GetDouble(at);
}

void TakeRecord(ElementRecord& record, const ElementRecord& source, std::size_t size)
{
	// Zeroing first keeps old content from surviving past size, which must not exceed the record.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), &source, size);
}

bool ReloadRecord(Element& element, ElementRecord& record, std::size_t size)
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read keeps the record as it was rather than the zeros it came back as.
	if (!element.GetHostElement(*filled, nullptr))
		return false;
	TakeRecord(record, *filled, size);
	record.head.memoFlag = 1;
	return true;
}

void TakeDefaults(Element& element, ElementRecord& record, std::size_t size)
{
	if (!ReloadRecord(element, record, size)) {
		std::memset(static_cast<void*>(&record), 0, sizeof record);
		record.head.memoFlag = 1;
	}
}

CadPoint OutlineStart(const Element& element, const CadPolygon* outline)
{
	if (outline == nullptr || outline->GetCount() == 0)
		return CadPoint();
	const PolyPoint* first = outline->GetVertex(0);
	return CadPoint(first->GetX(), first->GetY(), element.GetBottomLevel(true));
}

CadPolygon* CopyOf(const CadPolygon* outline)
{
	return outline != nullptr ? new CadPolygon(*outline) : nullptr;
}

Int32 HoleCount(const CadPolygon* outline)
{
	return outline != nullptr ? outline->GetSubPolygonCount() : 0;
}

void MoveOutline(Element& element, CadPolygon* outline, const CadPoint& point)
{
	if (outline != nullptr) {
		// Read before the outline moves, since the reference point may itself be the first vertex.
		// With that vertex at (2, 3) and a point at (5, 7), the shift is (3, 4); z goes through
		// SetElevation instead.
		const CadPoint reference = element.GetReferencePoint();
		*outline += CadPoint(point.GetX() - reference.GetX(), point.GetY() - reference.GetY(), 0.0);
	}
	element.SetElevation(point.GetZ(), true);
}

}  // namespace RecordValues

}  // namespace morvanix
