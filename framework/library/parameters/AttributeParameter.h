// Finds or makes the line-type, material, fill or pen parameter of a generated library part that
// carries one attribute, and says at which row of it the attribute's index stands.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Attribute;
class Parameter;
class ParameterList;

class AttributeParameter {
public:
	// Attribute kinds by their type codes.
	static constexpr Int32 PenKind = 1, LineTypeKind = 3, FillKind = 4, MaterialKind = 6;

	// The parameter of the attribute's kind (by its type) that now holds the attribute's index at
	// (position, 0), or null when none is to be used (no list, no name, settings -3 and -4, or an
	// existing parameter that is missing for -2). setting: 0 an array of every index, -1 one
	// parameter made when missing, -2 an existing one only, n > 0 the name numbered (up to n digits).
	// Names are GDL's, compared without case and as the host records hold them (cut to the name
	// field); a name (numbered or not) that the record cannot hold whole, that is not a GDL name or
	// that is a word of GDL's own is never made nor used, nor is a name another class holds, nor an
	// array of several columns, nor a plain parameter that already carries another index: null,
	// and the caller writes the index as a number.
	static Parameter* Build(const Attribute& attribute, ParameterList* list, const String& name,
							const String& description, Int32 setting, UInt32& position);
};

}  // namespace morvanix
