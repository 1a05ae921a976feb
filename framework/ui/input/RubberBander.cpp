/*
 * Supplies empty defaults, so a derived class overrides only what it needs.
 */
#include "framework/ui/input/RubberBander.h"

namespace morvanix {

void RubberBander::Begin()
{
}

void RubberBander::Draw(const PolyPoint&, const PolyPoint&, bool, bool)
{
}

}  // namespace morvanix
