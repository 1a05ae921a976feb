// The edit operations applied to an element, in order; the list owns them and copies clone each one.
#pragma once

#include "framework/geometry/basics/List.h"
#include "framework/geometry/transforms/Transformation.h"

namespace morvanix {

class TransformList : public List<Transformation> {
public:
	TransformList() = default;
	TransformList(const TransformList& other) = default;
	TransformList& operator=(const TransformList& other) = default;
	TransformList* Clone() const override { return new TransformList(*this); }
};

}  // namespace morvanix
