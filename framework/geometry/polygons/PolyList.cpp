/*
 * Clones a polygon list polymorphically; the caller owns the copy.
 */
#include "framework/geometry/polygons/PolyList.h"

namespace morvanix {

PolyList::~PolyList() = default;

PolyList* PolyList::Clone() const
{
	return new PolyList(*this);
}

}  // namespace morvanix
