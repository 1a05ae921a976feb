// A list of element links, owned: selections and element lists.
#pragma once

#include "framework/geometry/basics/Vector.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class ElemRefList : public Vector<ElementRove> {
public:
	ElemRefList() = default;
	explicit ElemRefList(UInt32 capacity) : Vector<ElementRove>(capacity) {}
	ElemRefList(const ElemRefList& other) = default;
	ElemRefList& operator=(const ElemRefList& other) = default;
	ElemRefList* Clone() const override { return new ElemRefList(*this); }

	// A new host handle (the caller's) of each link's element head, in list order; an empty
	// list gives an empty handle. Throws the framework's bad allocation (a std::bad_alloc) when no
	// handle can be had.
	GSHandle ToHeadHandle(bool owner) const;
	// The same with the links' neighbour records.
	GSHandle ToNeigHandle(bool owner) const;
	// Some link of the list equals this one.
	bool Contains(const ElementRove& link) const;
};

}  // namespace morvanix
