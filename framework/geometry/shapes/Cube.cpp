/*
 * Implements an axis-aligned box held as two corners that may be stored in either order on each
 * axis. Sizes, the centre, overlap and point classification accept reversed corners, whereas
 * Include, Grow, GetAnchor and GetBox2D call Normalise first and so may reorder the stored
 * corners. Equality compares the corners as stored. The binary operators copy the box and apply
 * the compound ones, and scaling about the centre is built from scaling about the origin followed
 * by MoveCentreTo.
 */
#include "framework/geometry/shapes/Cube.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/basics/Vector3.h"

namespace morvanix {

namespace {

// Outside along one axis by more than the tolerance; a reversed or thin extent is measured from
// the other side.
bool IsOutside(double low, double high, double value, double tolerance)
{
	// With low 10 and high 0, value 5 passes both tests and 12 fails the second, since 12 - 10
	// exceeds the tolerance. For a thin extent the accepted band runs from high - tolerance to low
	// + tolerance.
	if (high - low <= tolerance)
		return high - value > tolerance || value - low > tolerance;
	return low - value > tolerance || value - high > tolerance;
}

bool IsAtBound(double low, double high, double value, double tolerance)
{
	return std::fabs(value - low) <= tolerance || std::fabs(value - high) <= tolerance;
}

// The two extents overlap by more than the tolerance; the bounds may come in either order.
bool Overlap(double a1, double a2, double b1, double b2)
{
	// Extents 0..10 and 10..20 leave aHigh - bLow at 0, so touching is not overlap. A zero-width
	// extent at 5 does overlap 0..10, because both differences are 5.
	const double aLow = std::min(a1, a2), aHigh = std::max(a1, a2);
	const double bLow = std::min(b1, b2), bHigh = std::max(b1, b2);
	return bHigh - aLow > GeometryTolerance && aHigh - bLow > GeometryTolerance;
}

}  // namespace

Cube::Cube(const double (&box)[4]) : min(box[0], box[1], 0.0), max(box[2], box[3], 0.0) {}

Cube::Cube(const HostBox2D& box) : min(box.xMin, box.yMin, 0.0), max(box.xMax, box.yMax, 0.0) {}

Cube::Cube(const double (&corners)[6])
	: min(corners[0], corners[1], corners[2]), max(corners[3], corners[4], corners[5])
{
}

Cube::Cube(const HostBox3D& box) : min(box.xMin, box.yMin, box.zMin), max(box.xMax, box.yMax, box.zMax) {}

Cube Cube::operator+(const Vector3& offset) const
{
	Cube moved(*this);
	moved += offset;
	return moved;
}

Cube& Cube::operator+=(const Vector3& offset)
{
	min += offset;
	max += offset;
	return *this;
}

Cube Cube::operator-(const Vector3& offset) const
{
	Cube moved(*this);
	moved -= offset;
	return moved;
}

Cube& Cube::operator-=(const Vector3& offset)
{
	min -= offset;
	max -= offset;
	return *this;
}

CadPoint Cube::GetCentre() const
{
	return CadPoint((min.GetX() + max.GetX()) / 2.0, (min.GetY() + max.GetY()) / 2.0,
					(min.GetZ() + max.GetZ()) / 2.0);
}

CadPoint Cube::GetAnchor(UInt16 index)
{
	// Column and row count from the lower left, so the corners must be in order first; the call
	// can therefore change the box.
	Normalise();
	// The integer division happens before the conversion to double. Index 7 gives column 1 and row
	// 2, which on a plan box from (0, 0) to (4, 2) is the point (2, 2), the middle of the upper
	// edge.
	const double column = index % 3, row = (index / 3) % 3;
	return CadPoint(min.GetX() + GetWidth() * column * 0.5, min.GetY() + GetDepth() * row * 0.5, min.GetZ());
}

double Cube::GetSize(Int32 axis) const
{
	switch (axis) {
		case 0:
			return GetWidth();
		case 1:
			return GetDepth();
		case 2:
			return GetHeight();
		default:
			throw std::out_of_range("");
	}
}

double Cube::GetWidth() const
{
	// The absolute value keeps the size non-negative when the corners are reversed.
	return std::fabs(max.GetX() - min.GetX());
}

double Cube::GetDepth() const
{
	return std::fabs(max.GetY() - min.GetY());
}

double Cube::GetHeight() const
{
	return std::fabs(max.GetZ() - min.GetZ());
}

double Cube::GetMaxSize() const
{
	return std::max({GetWidth(), GetDepth(), GetHeight()});
}

void Cube::SetMin(const CadPoint& point)
{
	min = CadPoint(point.GetX(), point.GetY(), point.GetZ());
}

void Cube::SetMax(const CadPoint& point)
{
	max = CadPoint(point.GetX(), point.GetY(), point.GetZ());
}

void Cube::MoveCentreTo(const CadPoint& point)
{
	const CadPoint centre = GetCentre();
	*this += CadPoint(point.GetX() - centre.GetX(), point.GetY() - centre.GetY(), point.GetZ() - centre.GetZ());
}

void Cube::Include(const Cube& other)
{
	// Copies are taken because other may be this same box, and the first Include can swap or move
	// its corners before the second one reads them.
	const CadPoint low = other.min, high = other.max;
	Include(low);
	Include(high);
}

void Cube::Include(const CadPoint& point)
{
	Normalise();
	for (Int32 axis = 0; axis < 3; ++axis) {
		const double value = point.GetCoordinate(axis);
		// Normalise has ensured min <= max, so a value can pass at most one of the two bounds. A
		// value between them changes nothing.
		if (value < min.GetCoordinate(axis))
			min.GetCoordinate(axis) = value;
		else if (value > max.GetCoordinate(axis))
			max.GetCoordinate(axis) = value;
	}
}

void Cube::Normalise()
{
	// Each axis is swapped on its own: corners (5, 0, 2) and (1, 3, 9) become (1, 0, 2) and (5, 3,
	// 9).
	for (Int32 axis = 0; axis < 3; ++axis) {
		if (max.GetCoordinate(axis) < min.GetCoordinate(axis))
			std::swap(min.GetCoordinate(axis), max.GetCoordinate(axis));
	}
}

void Cube::ScaleAboutCentre(double factor)
{
	// The centre must be read before scaling, which works about the origin and shifts it. An
	// extent 2..4 with factor 2 becomes 4..8, and moving its centre from 6 back to 3 gives 1..5. A
	// negative factor leaves the corners reversed.
	const CadPoint centre = GetCentre();
	*this *= factor;
	MoveCentreTo(centre);
}

void Cube::Grow(double margin)
{
	// Without ordered corners a positive margin would shrink a reversed axis. A negative margin
	// beyond half the size reverses the corners again: 0..2 with -2 becomes 2..0.
	Normalise();
	const CadPoint by(margin, margin, margin);
	min -= by;
	max += by;
}

bool Cube::operator==(const Cube& other) const
{
	return IsEqual(other, GeometryTolerance);
}

bool Cube::operator!=(const Cube& other) const
{
	return !(*this == other);
}

Cube Cube::operator+(const CadPoint& offset) const
{
	Cube moved(*this);
	moved += offset;
	return moved;
}

Cube& Cube::operator+=(const CadPoint& offset)
{
	min += offset;
	max += offset;
	return *this;
}

Cube Cube::operator-(const CadPoint& offset) const
{
	Cube moved(*this);
	moved -= offset;
	return moved;
}

Cube& Cube::operator-=(const CadPoint& offset)
{
	min -= offset;
	max -= offset;
	return *this;
}

Cube Cube::operator*(double factor) const
{
	Cube scaled(*this);
	scaled *= factor;
	return scaled;
}

Cube& Cube::operator*=(double factor)
{
	min *= factor;
	max *= factor;
	return *this;
}

double* Cube::GetBox2D(double (&out)[4])
{
	Normalise();
	out[0] = min.GetX();
	out[1] = min.GetY();
	out[2] = max.GetX();
	out[3] = max.GetY();
	return out;
}

void Cube::GetBox2D(HostBox2D& out)
{
	double box[4];
	GetBox2D(box);
	out = HostBox2D{box[0], box[1], box[2], box[3]};
}

bool Cube::IsEqual(const Cube& other, double) const
{
	return min.IsEqual(other.min, GeometryTolerance) && max.IsEqual(other.max, GeometryTolerance);
}

UInt32 Cube::ClassifyPoint(const CadPoint& point, double tolerance) const
{
	for (Int32 axis = 0; axis < 3; ++axis) {
		if (IsOutside(min.GetCoordinate(axis), max.GetCoordinate(axis), point.GetCoordinate(axis), tolerance))
			return Containment::Outside;
	}
	// The point is within the box here, so one axis away from both bounds is enough for Inside. In
	// a box from 0 to 10 on each axis, (0, 0, 5) lies on an edge and answers Inside, while (0, 0,
	// 10) answers Boundary.
	for (Int32 axis = 0; axis < 3; ++axis) {
		if (!IsAtBound(min.GetCoordinate(axis), max.GetCoordinate(axis), point.GetCoordinate(axis), tolerance))
			return Containment::Inside;
	}
	return Containment::Boundary;
}

bool Cube::IsEqual2D(const Cube& other, double) const
{
	return min.IsEqual2D(other.min, GeometryTolerance) && max.IsEqual2D(other.max, GeometryTolerance);
}

UInt32 Cube::ClassifyPoint2D(const CadPoint& point, double tolerance) const
{
	if (IsOutside(min.GetX(), max.GetX(), point.GetX(), tolerance) ||
		IsOutside(min.GetY(), max.GetY(), point.GetY(), tolerance))
		return Containment::Outside;
	// Height plays no part, so a point above a plan corner is Boundary here even where
	// ClassifyPoint answers Inside or Outside.
	if (!IsAtBound(min.GetX(), max.GetX(), point.GetX(), tolerance) ||
		!IsAtBound(min.GetY(), max.GetY(), point.GetY(), tolerance))
		return Containment::Inside;
	return Containment::Boundary;
}

bool Cube::Contains2D(const Cube& other, double) const
{
	// The two mixed corners complete the plan rectangle, whichever way the other box's corners are
	// stored. Four corners suffice because a rectangle holding them holds everything between them;
	// their z is ignored by the plan test.
	const CadPoint corners[4] = {other.min, other.max, CadPoint(other.min.GetX(), other.max.GetY(), 0.0),
								 CadPoint(other.max.GetX(), other.min.GetY(), 0.0)};
	for (const CadPoint& corner : corners) {
		if (ClassifyPoint2D(corner, GeometryTolerance) == Containment::Outside)
			return false;
	}
	return true;
}

bool Cube::Overlaps2D(const Cube& other, double) const
{
	return Overlap(min.GetX(), max.GetX(), other.min.GetX(), other.max.GetX()) &&
		   Overlap(min.GetY(), max.GetY(), other.min.GetY(), other.max.GetY());
}

double Cube::GetArea2D() const
{
	return GetWidth() * GetDepth();
}

double Cube::GetVolume() const
{
	// A box with no height, such as one built from a plan box, has volume 0.
	return GetWidth() * GetDepth() * GetHeight();
}

}  // namespace morvanix
