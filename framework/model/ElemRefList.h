// A list of element links, owned: selections and element lists.
#pragma once

#include "framework/geometry/basics/Vector.h"
#include "framework/model/ElementRove.h"

namespace morvanix {

class ElemRefList : public Vector<ElementRove> {
public:
	ElemRefList() = default;
	explicit ElemRefList(UInt32 capacity) : Vector<ElementRove>(capacity) {}
	ElemRefList(const ElemRefList& other) = default;
	ElemRefList& operator=(const ElemRefList& other) = default;
	ElemRefList* Clone() const override { return new ElemRefList(*this); }
};

}  // namespace morvanix
