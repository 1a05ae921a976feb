/*
 * Duplicates a sub-polygon vector polymorphically; the caller must delete it.
 */
#include "framework/geometry/polygons/PolyVector.h"

namespace morvanix {

PolyVector::~PolyVector() = default;

PolyVector* PolyVector::Clone() const
{
	return new PolyVector(*this);
}

}  // namespace morvanix
