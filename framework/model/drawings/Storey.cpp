/*
 * Makes storeys from plain values, a host entry or an attribute link, and sorts a height against a
 * storey's span. The three ways fill in different amounts: a link yields only plan and index, so
 * level and height stay 0. ClassifyLevel works from those two, so both boundaries of such a storey
 * lie at 0.
 */
#include "framework/model/drawings/Storey.h"

#include <cmath>
#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/model/drawings/Plan.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

Storey::Storey(Plan* plan, const String& name, Int16 index, double level, double height)
	: Attribute(AttributeRove(index, AttributeType::None, nullptr), AttributeType::None),
	  plan(plan),
	  name(name),
	  index(index),
	  level(level),
	  height(height)
{
}

Storey::Storey(Plan* plan, const StoreyEntryRecord& entry, double height)
	: Attribute(AttributeRove(entry.index, AttributeType::None, nullptr), AttributeType::None),
	  plan(plan),
	  name(String::FromBytes(entry.name, static_cast<Int32>(sizeof entry.name))),
	  index(entry.index),
	  number(entry.number),
	  level(entry.level),
	  height(height),
	  flag(entry.marked == 0)
{
}

// The plan is null when the host's plan database is not a Plan.
Storey::Storey(const AttributeRove& link)
	: Attribute(link, AttributeType::None),
	  plan(dynamic_cast<Plan*>(theHost.GetPlanDatabase())),
	  index(link.GetIndex())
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

Int32 Storey::ClassifyLevel(double z, double tolerance) const
{
	// Boundaries come before the open ranges: with level 3, height 3 and tolerance 0.01, 3.005 is
	// OnLevel, 5.995 OnNextLevel, 4 Inside and 2.9 Below.
	if (std::fabs(z - level) <= tolerance)
		return OnLevel;
	if (std::fabs(z - (level + height)) <= tolerance)
		return OnNextLevel;
	if (level - z > tolerance)
		return Below;
	if (z - (level + height) > tolerance)
		return Above;
	return Inside;
}

}  // namespace morvanix
