#include "framework/elements/roofs/RecordValues.h"

#include "framework/core/text/FieldText.h"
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
	edit.SetFlag(&edit.GetMask().bytes[at]);
	if (!edit.Apply(rove))
		return 0.0;
	return edit.GetDouble(at);
}

}  // namespace RecordValues

}  // namespace morvanix
