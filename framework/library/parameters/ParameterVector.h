// The owning vector of a parameter list: deletes its parameters, clones them when copied.
#pragma once

#include "framework/geometry/basics/Vector.h"
#include "framework/library/parameters/Parameter.h"

namespace morvanix {

class ParameterVector : public Vector<Parameter> {
public:
	ParameterVector() = default;
	explicit ParameterVector(UInt32 capacity) : Vector<Parameter>(capacity) {}
	ParameterVector(const ParameterVector& other) = default;
	ParameterVector& operator=(const ParameterVector& other) = default;
	~ParameterVector() override = default;

	// The same reserved room, a clone of every parameter (null entries stay null).
	ParameterVector* Clone() const override;
};

}  // namespace morvanix
