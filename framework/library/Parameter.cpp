/*
 * Holds what parameters of each value type share: name, description, flags, index and width. The
 * values themselves belong to the typed classes built on it.
 */
#include "framework/library/Parameter.h"

#include "platform/api/CommandParameterRecord.h"

namespace morvanix {

namespace {

UInt32 WidthOf(UInt32 columns, bool isArray)
{
	// Width 0 marks a single value, so a one-column array stays distinct: 1 column gives 1 for an
	// array, otherwise 0.
	return columns > 1 ? columns : (isArray ? 1 : 0);
}

}  // namespace

Parameter::Parameter(const String& name, const String& description, UInt16 flags, UInt32 columns, UInt16 index,
					 bool isArray)
	: name_(name),
	  description_(description),
	  width_(WidthOf(columns, isArray)),
	  flags_(flags),
	  index_(static_cast<Int16>(index))
{
}

Parameter::Parameter(UInt32 columns, bool isArray) : width_(WidthOf(columns, isArray))
{
}

Parameter::Parameter(const CommandParameterRecord& record)
	: name_(record.name != nullptr ? record.name : ""),
	  flags_(record.flags),
	  index_(static_cast<Int16>(record.index))
{
}

bool Parameter::SetColumnCount(UInt32 columns)
{
	width_ = columns;
	return true;
}

}  // namespace morvanix
