/*
 * Clones an intersection point for its caller to own and swaps its intercepts.
 */
#include "framework/geometry/shapes/InterPoint.h"

#include <utility>

namespace morvanix {

InterPoint* InterPoint::Clone() const
{
	return new InterPoint(*this);
}

void InterPoint::SwapIntercepts()
{
	std::swap(intercepts[0], intercepts[1]);
}

}  // namespace morvanix
