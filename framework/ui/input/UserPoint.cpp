/*
 * Gives the hook its neutral behaviour: it copies itself, offers no candidates and keeps its
 * position.
 */
#include "framework/ui/input/UserPoint.h"

namespace morvanix {

UserPoint* UserPoint::Clone() const
{
	return new UserPoint(*this);
}

PolyPoint* UserPoint::GetCandidate(Int32) const
{
	return nullptr;
}

CadPoint UserPoint::Resolve(const PolyPoint*) const
{
	return CadPoint(GetX(), GetY(), GetZ());
}

}  // namespace morvanix
