// Turns material indices of 3D data into surface materials: an attribute index through the host's
// material attributes, a 3D model's material index through the model (the base takes it for an
// attribute index).
#pragma once

#include "framework/model/attributes/Finish.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class FinishLookup {
public:
	virtual ~FinishLookup() = default;

	// The host's material attribute of that index; an empty material when the host has none.
	virtual Finish GetFinish(Int16 attributeIndex) const;
	// The material of a 3D model's material index.
	virtual Finish GetFinish(Int32 modelIndex) const;

	// What own 3D data reads its attribute indices through.
	static const FinishLookup& Attributes();
};

}  // namespace morvanix
