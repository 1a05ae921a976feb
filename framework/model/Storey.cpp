/*
 * Builds storeys from loose values or from a host storey entry, and copies them member by member.
 */
#include "framework/model/Storey.h"

#include <cstring>

#include "platform/api/ElementRecords.h"

namespace morvanix {

Storey::Storey(Plan* plan, const String& name, Int16 index, double level, double height)
	: plan(plan), name(name), index(index), level(level), height(height)
{
}

// The name stops at its terminator or at the end of its field, so an unterminated one is not
// overrun; a zero mark gives a true flag.
Storey::Storey(Plan* plan, const StoreyEntryRecord& entry, double height)
	: plan(plan),
	  name(entry.name, static_cast<Int32>(strnlen(entry.name, sizeof entry.name))),
	  index(entry.index),
	  number(entry.number),
	  level(entry.level),
	  height(height),
	  flag(entry.marked == 0)
{
}

Storey::Storey(const Storey& other)
	: Attribute(other),
	  header(other.header),
	  plan(other.plan),
	  name(other.name),
	  index(other.index),
	  number(other.number),
	  level(other.level),
	  height(other.height),
	  flag(other.flag)
{
}

}  // namespace morvanix
