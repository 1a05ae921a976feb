/*
 * Supplies the permissive defaults, which answer true without looking at the point.
 */
#include "framework/ui/input/PathGuide.h"

namespace morvanix {

bool PathGuide::Begin(const PolyPoint&)
{
	return true;
}

bool PathGuide::Accept(const PolyPoint&)
{
	return true;
}

}  // namespace morvanix
