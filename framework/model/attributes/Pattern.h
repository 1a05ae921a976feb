// What an element's fill-or-composite setting is read through, whichever of the two it is.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class AttributeRove;

class Pattern {
public:
	virtual ~Pattern() = default;
	// The value an element record stores for this pattern.
	virtual Int32 GetIndex() const = 0;
	virtual const AttributeRove& GetRove() const = 0;
	virtual String GetName() const = 0;
};

}  // namespace morvanix
