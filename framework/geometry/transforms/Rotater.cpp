/*
 * Turns points and vectors in place about one coordinate axis. SetAngle works out the sine and
 * cosine once, and the Rotate overloads apply them through Turn to the two coordinates off the
 * axis. An angle within the tolerance leaves the rotater inactive and the geometry untouched.
 */
#include "framework/geometry/transforms/Rotater.h"

#include <cmath>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/basics/Vector4.h"

namespace morvanix {

double Rotater::GetAngle() const
{
	return angle;
}

bool Rotater::IsActive() const
{
	return active;
}

void Rotater::SetAngle(double newAngle, double tolerance)
{
	angle = newAngle;
	active = std::fabs(newAngle) > tolerance;
	if (active) {
		// Turn subtracts sine * u from v, so the negated angle is what turns counter-clockwise: at
		// a quarter turn about z the sine is -1 and (1, 0) becomes (0, 1).
		sine = std::sin(-newAngle);
		cosine = std::cos(-newAngle);
	} else {
		sine = 0.0;
		cosine = 1.0;
	}
}

void Rotater::Invert()
{
	// Both calls are virtual, so a YRotater set to 0.5 stores -0.5, reads back 0.5 and then stores
	// 0.5.
	if (IsActive())
		SetAngle(-GetAngle(), GeometryTolerance);
}

void Rotater::Rotate(Vector4& vector) const
{
	if (!active)
		return;
	switch (GetAxis()) {
		case 0: Turn(vector.Y(), vector.Z()); break;
		case 1: Turn(vector.X(), vector.Z()); break;
		default: Turn(vector.X(), vector.Y()); break;
	}
}

void Rotater::Rotate(Vector3& vector) const
{
	if (!active)
		return;
	switch (GetAxis()) {
		case 0: Turn(vector.Y(), vector.Z()); break;
		case 1: Turn(vector.X(), vector.Z()); break;
		default: Turn(vector.X(), vector.Y()); break;
	}
}

Rotater* XRotater::Clone() const
{
	return new XRotater(*this);
}

void XRotater::Rotate(CadPoint& point) const
{
	if (active)
		Turn(point.Y(), point.Z());
}

Rotater* YRotater::Clone() const
{
	return new YRotater(*this);
}

double YRotater::GetAngle() const
{
	return -angle;
}

void YRotater::SetAngle(double newAngle, double tolerance)
{
	Rotater::SetAngle(-newAngle, tolerance);
}

void YRotater::Rotate(CadPoint& point) const
{
	if (active)
		Turn(point.X(), point.Z());
}

Rotater* ZRotater::Clone() const
{
	return new ZRotater(*this);
}

void ZRotater::Rotate(CadPoint& point) const
{
	if (active)
		Turn(point.X(), point.Y());
}

}  // namespace morvanix
