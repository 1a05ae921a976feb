/*
 * Keeps a plane as n·p = d and answers questions of side, distance, projection and crossing from
 * the dot product of n with a point. Through turns a point and a normal into that form.
 * Translations and matrix products reuse it: they move the point n * d, which lies on the plane
 * while n has unit length, and rebuild d from where it lands. Distance and ProjectPoint also allow
 * for a normal of another length, which SetNormal can leave behind.
 */
#include "framework/geometry/shapes/Plane.h"

#include <cmath>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/InterPoint.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/transforms/Matrix4x4.h"

namespace morvanix {

namespace {

double Dot(const Vector3& v, const CadPoint& p)
{
	return v.GetX() * p.GetX() + v.GetY() * p.GetY() + v.GetZ() * p.GetZ();
}

CadPoint Along(const Vector3& v, double length)
{
	return CadPoint(v.GetX() * length, v.GetY() * length, v.GetZ() * length);
}

}  // namespace

Plane::Plane(const Vector3& normal) : offset(0.0), normal(normal)
{
	// The parameter hides the member, hence this->normal below. Written as a negated test so that
	// a NaN length also ends up with the z axis.
	if (!(normal.GetLength() > GeometryTolerance))
		this->normal = Vector3(0.0, 0.0, 1.0);
}

// The offset is not rescaled with the normal: it counts along the unit vector, so offset 4 with
// normal (0, 0, 2) is the plane z = 4.
Plane::Plane(double offset, const Vector3& normal) : offset(offset), normal(normal.GetUnit()) {}

Plane::Plane(const CadPoint& point, const Vector3& normal) : offset(0.0)
{
	Through(point, normal);
}

std::unique_ptr<Plane> Plane::Create(const CadPoint& point, const Vector3& normal)
{
	if (normal.IsZero(GeometryTolerance))
		return nullptr;
	return std::unique_ptr<Plane>(new Plane(point, normal));
}

std::unique_ptr<Plane> Plane::Create(double offset, const Vector3& normal)
{
	if (normal.IsZero(GeometryTolerance))
		return nullptr;
	return std::unique_ptr<Plane>(new Plane(offset, normal));
}

std::unique_ptr<Plane> Plane::Create(const CadPoint& p1, const CadPoint& p2, const CadPoint& p3)
{
	const Vector3 a(p1.GetX() - p2.GetX(), p1.GetY() - p2.GetY(), p1.GetZ() - p2.GetZ());
	const Vector3 b(p3.GetX() - p2.GetX(), p3.GetY() - p2.GetY(), p3.GetZ() - p2.GetZ());
	// The order of the points decides which side is positive: (1, 0, 0), (0, 0, 0), (0, 1, 0) give
	// (1, 0, 0) x (0, 1, 0) = (0, 0, 1), and swapping the first and last gives (0, 0, -1).
	const Vector3 normal = a.Cross(b).GetUnit();
	// The negated test also refuses NaN coordinates.
	if (!(std::fabs(normal.GetX()) > GeometryTolerance || std::fabs(normal.GetY()) > GeometryTolerance ||
		  std::fabs(normal.GetZ()) > GeometryTolerance))
		return nullptr;
	return std::unique_ptr<Plane>(new Plane(p1, normal));
}

void Plane::Through(const CadPoint& point, const Vector3& newNormal)
{
	normal = newNormal.GetUnit();
	// Uses the member just made unit length, not newNormal: (0, 0, 2) through (0, 0, 3) must give
	// d = 3, not 6.
	offset = Dot(normal, point);
}

void Plane::SetNormal(const Vector3& vector)
{
	// The vector is not scaled, so its length matters to n·p = d: with d = 4, setting (0, 0, 2)
	// describes z = 2.
	if (!vector.IsZero(GeometryTolerance))
		normal = vector;
}

UInt32 Plane::ClassifyPoint(const CadPoint& point, double tolerance) const
{
	const double s = Dot(normal, point);
	// A point exactly at the tolerance counts as on the plane. The difference is not divided by
	// the length of n, so the tolerance is a plain distance only for a unit normal.
	if (offset - s > tolerance)
		return Side::Negative;
	if (s - offset <= tolerance)
		return Side::On;
	return Side::Positive;
}

double Plane::Distance(const CadPoint& point) const
{
	const double length = normal.GetLength();
	const double signedOffset = Dot(normal, point) - offset;
	// With n = (0, 0, 2) and d = 4, a point at z = 5 gives 10 - 4 = 6, and 6 / 2 = 3 is its height
	// above z = 2.
	return length > 0.0 ? signedOffset / length : signedOffset;
}

CadPoint Plane::ProjectPoint(const CadPoint& point) const
{
	const double square = normal.Dot(normal);
	if (!(square > 0.0))
		return CadPoint(point.GetX(), point.GetY(), point.GetZ());
	// Dividing by n·n, not by the length, allows for n being multiplied in again below. For n =
	// (0, 0, 2), d = 4 and z = 5, t = (4 - 10) / 4 = -1.5 and the foot is at 5 - 1.5 * 2 = 2.
	const double t = (offset - Dot(normal, point)) / square;
	return CadPoint(point.GetX() + t * normal.GetX(), point.GetY() + t * normal.GetY(),
					point.GetZ() + t * normal.GetZ());
}

bool Plane::IsParallel(const Plane& other, double tolerance) const
{
	return normal.IsParallel(other.normal, tolerance);
}

bool Plane::IntersectAt(const Line& line, double tolerance, CadPoint& out) const
{
	const CadPoint& start = line.Start();
	const Vector3 u = Vector3(line.End().GetX() - start.GetX(), line.End().GetY() - start.GetY(),
							  line.End().GetZ() - start.GetZ())
						  .GetUnit();
	const double c = normal.Dot(u);
	// For a unit normal c is the sine of the angle between line and plane, whatever the length of
	// the line, because u is a unit vector. The negated test also refuses NaN.
	if (!(std::fabs(c) > tolerance))
		return false;
	// t is the distance from the start along u and may be negative or run past the end: a line
	// from z = 5 to z = 9 meets z = 2 at t = -3.
	const double t = (offset - Dot(normal, start)) / c;
	out = CadPoint(start.GetX() + u.GetX() * t, start.GetY() + u.GetY() * t, start.GetZ() + u.GetZ() * t);
	return true;
}

std::unique_ptr<InterPoint> Plane::IntersectLine(const Line& line, double tolerance) const
{
	CadPoint crossing;
	if (!IntersectAt(line, tolerance, crossing))
		return nullptr;
	return std::unique_ptr<InterPoint>(new InterPoint(crossing, 0, 0));
}

std::unique_ptr<Line> Plane::Intersect(const Plane& other) const
{
	const Vector3 u = normal.Cross(other.normal);
	if (u.IsZero(GeometryTolerance))
		return nullptr;
	const Vector3& n = normal;
	const Vector3& m = other.normal;
	const double d = offset, e = other.offset;
	const double ax = std::fabs(u.GetX()), ay = std::fabs(u.GetY()), az = std::fabs(u.GetZ());
	CadPoint point;
	// The point is found by setting one coordinate to 0 and solving both plane equations for the
	// other two. The coordinate chosen is the one where u is largest, so the divisor is never the
	// zero component of u. For z = 2 and x = 3, u = (0, 1, 0), y is set to 0 and the point is (3,
	// 0, 2).
	if (ax > ay && ax > az) {
		point = CadPoint(0.0, (d * m.GetZ() - n.GetZ() * e) / u.GetX(), (e * n.GetY() - m.GetY() * d) / u.GetX());
	} else if (ay > az) {
		point = CadPoint((e * n.GetZ() - m.GetZ() * d) / u.GetY(), 0.0, (d * m.GetX() - n.GetX() * e) / u.GetY());
	} else {
		point = CadPoint((d * m.GetY() - n.GetY() * e) / u.GetZ(), (e * n.GetX() - m.GetX() * d) / u.GetZ(), 0.0);
	}
	return std::unique_ptr<Line>(new Line(point, point + u));
}

double Plane::GetZAt(const CadPoint& point, double tolerance) const
{
	if (!(std::fabs(normal.GetZ()) > tolerance))
		return point.GetZ();
	const CadPoint base(point.GetX(), point.GetY(), point.GetZ());
	CadPoint crossing;
	// Crosses the plane with a vertical line through the point, so c in IntersectAt is the
	// normal's z. For n = (0.6, 0, 0.8), d = 4 and the point (0, 0, 1), t = (4 - 0.8) / 0.8 = 4
	// and the height is 5.
	if (!IntersectAt(Line(base, CadPoint(base.GetX(), base.GetY(), base.GetZ() + 1.0)), tolerance, crossing))
		return point.GetZ();
	return crossing.GetZ();
}

bool Plane::Cuts(const Cube& box, double) const
{
	Cube ordered(box);
	ordered.Normalise();
	const CadPoint& low = ordered.Min();
	const CadPoint& high = ordered.Max();
	UInt32 first = 0;
	// The bits of corner pick high or low for x, y and z: corner 5 is high x, low y, high z. One
	// code that differs from the first is enough, so a box that touches the plane with a single
	// corner counts as cut, while eight corners all on the plane do not.
	for (int corner = 0; corner < 8; ++corner) {
		const CadPoint point((corner & 1) ? high.GetX() : low.GetX(), (corner & 2) ? high.GetY() : low.GetY(),
							 (corner & 4) ? high.GetZ() : low.GetZ());
		const UInt32 code = ClassifyPoint(point, GeometryTolerance);
		if (corner == 0)
			first = code;
		else if (code != first)
			return true;
	}
	return false;
}

Plane Plane::operator+(const Vector3& offsetBy) const
{
	Plane moved(*this);
	moved += offsetBy;
	return moved;
}

Plane& Plane::operator+=(const Vector3& offsetBy)
{
	// Along is evaluated before Through changes the normal and offset it reads.
	Through(Along(normal, offset) + offsetBy, normal);
	return *this;
}

Plane Plane::operator+(const CadPoint& offsetBy) const
{
	Plane moved(*this);
	moved += offsetBy;
	return moved;
}

Plane& Plane::operator+=(const CadPoint& offsetBy)
{
	Through(Along(normal, offset) + offsetBy, normal);
	return *this;
}

Plane Plane::operator*(const Matrix4x4& matrix) const
{
	Plane moved(*this);
	moved *= matrix;
	return moved;
}

Plane Plane::operator*(const Matrix3x3& matrix) const
{
	Plane moved(*this);
	moved *= matrix;
	return moved;
}

Plane Plane::operator*(double factor) const
{
	Plane scaled(*this);
	scaled *= factor;
	return scaled;
}

Plane& Plane::operator*=(const Matrix4x4& matrix)
{
	const CadPoint point = Along(normal, offset) * matrix;
	const double* m = matrix.Data();
	const double x = normal.GetX(), y = normal.GetY(), z = normal.GetZ();
	// Takes the first three entries of each row and leaves out m[3], m[7] and m[11], so a
	// translation acts on the point alone. Through makes the result unit length again.
	const Vector3 turned(m[0] * x + m[1] * y + m[2] * z, m[4] * x + m[5] * y + m[6] * z,
						 m[8] * x + m[9] * y + m[10] * z);
	Through(point, turned);
	return *this;
}

Plane& Plane::operator*=(const Matrix3x3& matrix)
{
	const CadPoint point = Along(normal, offset) * matrix;
	Through(point, normal * matrix);
	return *this;
}

Plane& Plane::operator*=(double factor)
{
	// Scaling z = 3 by -2 must give z = -6: the normal becomes (0, 0, -1) and the offset 3 * 2 =
	// 6. Negating the offset alone would give the same plane with its sides exchanged.
	if (factor >= 0.0) {
		offset *= factor;
	} else {
		normal = Vector3(-normal.GetX(), -normal.GetY(), -normal.GetZ());
		offset *= -factor;
	}
	return *this;
}

}  // namespace morvanix
