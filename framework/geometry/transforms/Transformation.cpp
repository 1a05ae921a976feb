/*
 * Fills the host's edit record from the operation in progress, from a kind and an origin, or from
 * an offset or angle. The record is cleared before it is filled, so fields a kind does not use are
 * zero and compare equal. Amounts are kept as points: a drag runs from begin to end, and a
 * rotation is the turn from begin to end about the origin.
 */
#include "framework/geometry/transforms/Transformation.h"

#include <cstring>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

void SetCoord(HostCoord3D& coord, double x, double y, double z)
{
	coord.x = x;
	coord.y = y;
	coord.z = z;
}

}  // namespace

Transformation::Transformation()
{
	std::memset(&record, 0, sizeof record);
}

Transformation::Transformation(const HostEditOperation& operation) : Transformation()
{
	const UInt32 kind = operation.kind;
	if (kind == FourCharCode("ROTZ")) {
		// The angle becomes two points one unit from the centre: centre (3, 2) with cosine 0 and
		// sine 1 gives begin (4, 2) and end (3, 3).
		record.origin = operation.coord;
		SetCoord(record.begin, operation.coord.x + 1.0, operation.coord.y, 0.0);
		SetCoord(record.end, operation.coord.x + operation.rotCos, operation.coord.y + operation.rotSin, 0.0);
	} else if (kind == FourCharCode("DRAG")) {
		// Begin stays at zero, so end is the offset itself; MoveTransform starts at a real point
		// instead, and IsEqual tells the two apart.
		SetCoord(record.end, operation.coord.x, operation.coord.y, operation.offsetZ);
	} else if (kind == FourCharCode("MIRR")) {
		SetCoord(record.begin, operation.mirrorStart.x, operation.mirrorStart.y, 0.0);
		SetCoord(record.end, operation.mirrorStart.x + operation.mirrorVector.x,
				 operation.mirrorStart.y + operation.mirrorVector.y, 0.0);
	} else if (kind == FourCharCode("STRE")) {
		SetCoord(record.end, operation.coord.x, operation.coord.y, 0.0);
	} else {
		// Any other operation keeps kind 0 and zero points, with only the flag set.
		record.flag = true;
		return;
	}
	record.kind = kind;
	record.flag = true;
}

Transformation::Transformation(UInt32 kind, bool negatedFlag, const CadPoint& origin) : Transformation()
{
	record.kind = kind;
	record.flag = !negatedFlag;
	origin.Get2D(record.origin);
}

Transformation* Transformation::GetCurrent()
{
	HostEditOperation operation;
	// Cleared first, so that if the host writes nothing the kind is 0 and the constructor takes
	// its last branch.
	std::memset(&operation, 0, sizeof operation);
	HostApi::GetCurrentOperation(&operation);
	return new Transformation(operation);
}

Transformation* Transformation::Clone() const
{
	return new Transformation(*this);
}

bool Transformation::IsEqual(const Transformation& other) const
{
	if (record.kind != other.record.kind || record.flag != other.record.flag)
		return false;
	return GetOrigin().IsEqual2D(other.GetOrigin(), GeometryTolerance) &&
		   GetBegin().IsEqual(other.GetBegin(), GeometryTolerance) &&
		   GetEnd().IsEqual(other.GetEnd(), GeometryTolerance) &&
		   GetFourth().IsEqual(other.GetFourth(), GeometryTolerance);
}

MoveTransform::MoveTransform(const Vector3& offset, const CadPoint& from)
{
	record.kind = FourCharCode("DRAG");
	record.flag = true;
	from.Get3D(record.begin);
	(from + offset).Get3D(record.end);
}

Transformation* MoveTransform::Clone() const
{
	return new MoveTransform(*this);
}

RotateTransform::RotateTransform(const CadPoint& origin, double angle)
{
	record.kind = FourCharCode("ROTZ");
	record.flag = true;
	origin.Get2D(record.origin);
	CadPoint begin(origin);
	begin.OffsetPolar(1.0, 0.0);
	begin.Get3D(record.begin);
	CadPoint end(origin);
	end.OffsetPolar(1.0, angle);
	end.Get3D(record.end);
}

Transformation* RotateTransform::Clone() const
{
	return new RotateTransform(*this);
}

}  // namespace morvanix
