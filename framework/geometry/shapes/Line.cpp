/*
 * Measures, moves, classifies and crosses straight segments, in plan and in space. The plan half
 * turns the end points into a LinearEquation and works on that, while the space half mostly cuts
 * the line with planes set square to it. Intersect joins the two: it levels both lines, lets
 * Intersect2D find, filter and append the point, then turns that point back. Crossings and
 * projections treat lines as endless; the position codes from the classifying methods relate the
 * result to the segment.
 */
#include "framework/geometry/shapes/Line.h"

#include <cmath>
#include <memory>
#include <utility>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/InterPoint.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/shapes/Plane.h"
#include "framework/geometry/basics/Vector3.h"

namespace morvanix {

namespace {

// Plain copies, so that the virtual distance of a derived point plays no part.
CadPoint Plain(const CadPoint& point)
{
	return CadPoint(point.GetX(), point.GetY(), point.GetZ());
}

// The foot itself when it lies on the segment, else the nearer end.
CadPoint OntoSegment(UInt32 position, const CadPoint& foot, const CadPoint& start, const CadPoint& end)
{
	switch (position) {
		case Position::Before:
			return start;
		case Position::Beyond:
			return end;
		default:
			return foot;
	}
}

}  // namespace

Line::Line(const CadPoint& start, double distance, double angle) : start(start), end(start)
{
	end.OffsetPolar(distance, angle);
}

Line::Line(const double (&coords)[4], double z) : start(coords[0], coords[1], z), end(coords[2], coords[3], z) {}

void Line::Set2D(const double (&coords)[4])
{
	start = CadPoint(coords[0], coords[1], 0.0);
	end = CadPoint(coords[2], coords[3], 0.0);
}

// Both angles are worked out before the end moves. From (0, 0, 0) to (3, 4, 0), a distance of 5
// puts the end at (6, 8, 0).
void Line::Extend(double distance)
{
	end.OffsetPolar(distance, GetAngle(), GetElevationAngle());
}

bool Line::IntersectInfinite2D(const Line& other, CadPoint& out, double tolerance) const
{
	LinearEquation mine, theirs;
	if (!LinearEquation::Make(start, end, mine) || !LinearEquation::Make(other.start, other.end, theirs))
		return false;
	return mine.IntersectAt(theirs, tolerance, out);
}

// A vector offsets as the point with its coordinates; the qualified calls keep Line's own arithmetic
// whatever a derived line overrides.
Line Line::operator+(const Vector3& offset) const
{
	return Line::operator+(offset.ToPoint());
}

Line& Line::operator+=(const Vector3& offset)
{
	return Line::operator+=(offset.ToPoint());
}

Line Line::operator-(const Vector3& offset) const
{
	return Line::operator-(offset.ToPoint());
}

Line& Line::operator-=(const Vector3& offset)
{
	return Line::operator-=(offset.ToPoint());
}

bool Line::operator==(const Line& other) const
{
	return IsEqual(other, GeometryTolerance);
}

bool Line::operator!=(const Line& other) const
{
	return !(*this == other);
}

// The copy is a plain Line even when this is a derived one, so the result carries only the two end
// points.
Line Line::operator+(const CadPoint& offset) const
{
	Line moved(*this);
	moved += offset;
	return moved;
}

Line& Line::operator+=(const CadPoint& offset)
{
	start += offset;
	end += offset;
	return *this;
}

Line Line::operator-(const CadPoint& offset) const
{
	Line moved(*this);
	moved -= offset;
	return moved;
}

Line& Line::operator-=(const CadPoint& offset)
{
	start -= offset;
	end -= offset;
	return *this;
}

Line Line::operator*(const Matrix3x3& matrix) const
{
	Line turned(*this);
	turned *= matrix;
	return turned;
}

Line Line::operator*(double factor) const
{
	Line scaled(*this);
	scaled *= factor;
	return scaled;
}

Line& Line::operator*=(const Matrix3x3& matrix)
{
	start *= matrix;
	end *= matrix;
	return *this;
}

// Scales about the origin, so the line moves as well as grows: (1, 1, 0) to (3, 1, 0) times 2
// becomes (2, 2, 0) to (6, 2, 0).
Line& Line::operator*=(double factor)
{
	start *= factor;
	end *= factor;
	return *this;
}

double* Line::GetCoords2D(double (&out)[4]) const
{
	out[0] = start.GetX();
	out[1] = start.GetY();
	out[2] = end.GetX();
	out[3] = end.GetY();
	return out;
}

double Line::GetAngle() const
{
	return start.AngleTo(end);
}

double Line::GetElevationAngle() const
{
	return start.ElevationAngleTo(end);
}

double Line::AngleTo(const Line& other) const
{
	return Vector3(*this).AngleBetween(Vector3(other));
}

CadPoint Line::GetMidPoint() const
{
	return CadPoint((start.GetX() + end.GetX()) / 2.0, (start.GetY() + end.GetY()) / 2.0,
					(start.GetZ() + end.GetZ()) / 2.0);
}

double Line::GetZAt(const CadPoint& point) const
{
	if (std::fabs(start.GetZ() - end.GetZ()) <= GeometryTolerance)
		return start.GetZ();
	const Vector3 horizontal(end.GetX() - start.GetX(), end.GetY() - start.GetY(), 0.0);
	// A vertical line has no single height here, and no horizontal direction to build the plane
	// from.
	if (horizontal.IsZero(GeometryTolerance))
		return start.GetZ();
	// An upright plane through the point, square to the plan direction. For (0, 0, 0) to (10, 0,
	// 5) and a point at x = 4 it cuts the line at height 2.
	const Plane across(point, horizontal);
	std::unique_ptr<InterPoint> crossing = across.IntersectLine(*this, GeometryTolerance);
	return crossing ? crossing->GetZ() : start.GetZ();
}

bool Line::IsEqual(const Line& other, double) const
{
	return (start.IsEqual(other.start, GeometryTolerance) && end.IsEqual(other.end, GeometryTolerance)) ||
		   (start.IsEqual(other.end, GeometryTolerance) && end.IsEqual(other.start, GeometryTolerance));
}

double Line::GetLength() const
{
	return Plain(start).Distance(end);
}

CadPoint Line::ProjectPoint(const CadPoint& point, double tolerance) const
{
	const Vector3 direction(*this);
	if (direction.IsZero(GeometryTolerance))
		return start;
	// The plane through the point and square to the line meets it at the foot of the
	// perpendicular.
	const Plane across(point, direction);
	std::unique_ptr<InterPoint> foot = across.IntersectLine(*this, tolerance);
	return foot ? Plain(*foot) : start;
}

// The caller's tolerance serves only the projection; whether the foot lies past an end is decided
// with GeometryTolerance.
CadPoint Line::ClosestPoint(const CadPoint& point, double tolerance) const
{
	const CadPoint foot = ProjectPoint(point, tolerance);
	return OntoSegment(ClassifyPoint(foot, GeometryTolerance), foot, start, end);
}

namespace {

// The levellers of the planes whose normal is exactly (+-0, +-0, +-1), with their inverses, by the
// signs of the three parts: two lines at one height lie in such a plane, and making a leveller (and
// its rotaters) for every pair of them would cost more than the intersection. Made before main.
class FlatFrames {
public:
	FlatFrames()
	{
		for (int k = 0; k < 8; ++k) {
			forward[k].Set(Normal(k), 1e-8, GeometryTolerance);
			back[k] = forward[k];
			back[k].Invert();
		}
	}
	// -1 when the normal is not one of them.
	static int Of(const Vector3& normal)
	{
		// The comparisons are exact, so a nearly vertical normal gets a leveller of its own. -0.0
		// equals 0.0 and passes; signbit tells them apart below.
		if (normal.GetX() != 0.0 || normal.GetY() != 0.0 || (normal.GetZ() != 1.0 && normal.GetZ() != -1.0))
			return -1;
		// The bits must match those Normal reads, or the wrong leveller is picked. (-0.0, 0.0,
		// -1.0) gives 1 + 0 + 4 = 5, and Normal(5) is that same triple.
		return (std::signbit(normal.GetX()) ? 1 : 0) | (std::signbit(normal.GetY()) ? 2 : 0) | (normal.GetZ() < 0.0 ? 4 : 0);
	}

	Leveller forward[8];
	Leveller back[8];

private:
	static Vector3 Normal(int k)
	{
		return Vector3((k & 1) != 0 ? -0.0 : 0.0, (k & 2) != 0 ? -0.0 : 0.0, (k & 4) != 0 ? -1.0 : 1.0);
	}
};

// Intersect reads this for flat normals, so it must not run from another translation unit's static
// initialiser before this object is built.
const FlatFrames flatFrames;

}  // namespace

bool Line::Intersect(const Line& other, IntersectList& list, double tolerance) const
{
	// The start shifted by the other line's direction, which spans with this line the plane
	// parallel to both. For parallel lines it falls on this line and the cross product vanishes.
	const CadPoint beside(start.GetX() + other.end.GetX() - other.start.GetX(),
						  start.GetY() + other.end.GetY() - other.start.GetY(),
						  start.GetZ() + other.end.GetZ() - other.start.GetZ());
	// The plane through the start, the end and beside (Plane::Create's steps, without the heap).
	const Vector3 a(start.GetX() - end.GetX(), start.GetY() - end.GetY(), start.GetZ() - end.GetZ());
	const Vector3 b(beside.GetX() - end.GetX(), beside.GetY() - end.GetY(), beside.GetZ() - end.GetZ());
	const Vector3 normal = a.Cross(b).GetUnit();
	// The negated test also refuses NaN coordinates.
	if (!(std::fabs(normal.GetX()) > GeometryTolerance || std::fabs(normal.GetY()) > GeometryTolerance ||
		  std::fabs(normal.GetZ()) > GeometryTolerance))
		return false;

	// In the levelled frame both lines lie in horizontal planes. A flat normal stays what it is when
	// the plane takes its unit again, so the prepared levellers are the ones the plane would give.
	const int flat = FlatFrames::Of(normal);
	// Both stay null for a flat normal; otherwise they own the levellers that the references below
	// use until the method returns.
	std::unique_ptr<Leveller> own;
	std::unique_ptr<Leveller> ownBack;
	if (flat < 0) {
		const Plane carrier(start, normal);
		own.reset(new Leveller(carrier.GetNormal(), 1e-8, GeometryTolerance));
		// Ready before the point goes in, so that nothing can fail once the list holds it.
		ownBack.reset(new Leveller(*own));
		ownBack->Invert();
	}
	const Leveller& leveller = flat < 0 ? *own : flatFrames.forward[flat];
	const Leveller& back = flat < 0 ? *ownBack : flatFrames.back[flat];
	// Working copies keep the originals unaltered, and being plain Lines they use Line's own plan
	// methods whatever a derived class overrides.
	Line mine(*this), theirs(other.start, other.end);
	leveller.Level(mine.start);
	leveller.Level(mine.end);
	leveller.Level(theirs.start);
	leveller.Level(theirs.end);
	// Each levelled line has one height, so comparing the starts is enough. Heights 2 and 7 mean
	// the lines pass 5 apart, which a smaller tolerance refuses.
	if (std::fabs(mine.start.GetZ() - theirs.start.GetZ()) > tolerance)
		return false;

	// GetLast must be the point just added, not an older one, hence the check that the list grew.
	const UInt32 countBefore = list.GetCount();
	if (!mine.Intersect2D(theirs, list, tolerance) || list.GetCount() == countBefore)
		return false;
	InterPoint* crossing = list.GetLast();
	// The height has to be set before the turn back, because only in the levelled frame is z the
	// direction square to both lines.
	crossing->Z() = (mine.start.GetZ() + theirs.start.GetZ()) / 2.0;
	back.Level(*crossing);
	return true;
}

UInt32 Line::ClassifyPoint(const CadPoint& point, double tolerance) const
{
	const Vector3 direction(*this);
	// Levelled along its own direction the line stands upright, so the plan distance from start to
	// point is the distance from the line. It is held to GeometryTolerance; the caller's tolerance
	// matters only at the ends.
	const Leveller leveller(direction, 0.0, GeometryTolerance);
	CadPoint levelledStart = Plain(start), levelledPoint = Plain(point);
	leveller.Level(levelledStart);
	leveller.Level(levelledPoint);
	if (!(levelledStart.Distance2D(levelledPoint) <= GeometryTolerance))
		return Position::Off;

	// The planes across the line at its two ends; none for a zero-length line.
	if (direction.IsZero(GeometryTolerance))
		return Position::Off;
	// Both planes face along the line, so negative means before the start at the first and short
	// of the end at the second. The start is tested first and wins when both ends are within
	// tolerance. For 0 to 10 along x, a point at 4 is positive, then negative: Between.
	const Plane atStart(start, direction);
	switch (atStart.ClassifyPoint(point, tolerance)) {
		case Side::On:
			return Position::AtStart;
		case Side::Negative:
			return Position::Before;
		default:
			break;
	}
	const Plane atEnd(end, direction);
	switch (atEnd.ClassifyPoint(point, tolerance)) {
		case Side::Negative:
			return Position::Between;
		case Side::On:
			return Position::AtEnd;
		default:
			return Position::Beyond;
	}
}

bool Line::IsParallel(const Line& other, double) const
{
	const Vector3 mine(*this), theirs(other);
	// A zero-length line has every direction.
	if (mine.IsZero(GeometryTolerance) || theirs.IsZero(GeometryTolerance))
		return true;
	return mine.IsParallel(theirs, GeometryTolerance);
}

bool Line::Contains(const CadPoint& point, double tolerance) const
{
	// Position codes are single bits, so one mask tests for several of them, and Off, being 0,
	// cannot pass.
	return (ClassifyPoint(point, tolerance) & Position::OnSegment) != 0;
}

bool Line::IsCollinear(const Line& other, double tolerance) const
{
	if (!IsParallel(other, tolerance))
		return false;
	// The lines are parallel by now, so one point of the other is enough to test.
	return ProjectPoint(other.start, tolerance).Distance(other.start) <= tolerance;
}

bool Line::IsEqual2D(const Line& other, double) const
{
	return (start.IsEqual2D(other.start, GeometryTolerance) && end.IsEqual2D(other.end, GeometryTolerance)) ||
		   (start.IsEqual2D(other.end, GeometryTolerance) && end.IsEqual2D(other.start, GeometryTolerance));
}

double Line::GetLength2D() const
{
	return Plain(start).Distance2D(end);
}

double Line::TurnAngle(const Line& other) const
{
	// Turning from 350 to 10 degrees gives -340, which folds to 20.
	double angle = other.GetAngle() - GetAngle();
	if (angle < 0.0)
		angle += TwoPi;
	// A tiny negative difference rounds up to 2*pi.
	if (angle >= TwoPi)
		angle -= TwoPi;
	return angle < 0.0 ? 0.0 : angle;
}

CadPoint Line::ProjectPoint2D(const CadPoint& point, double tolerance) const
{
	LinearEquation carrier;
	if (!LinearEquation::Make(start, end, carrier))
		return start;
	CadPoint foot;
	if (!carrier.IntersectAt(carrier.PerpendicularAt(point), tolerance, foot))
		return start;
	return foot;
}

CadPoint Line::ClosestPoint2D(const CadPoint& point, double tolerance) const
{
	const CadPoint foot = ProjectPoint2D(point, tolerance);
	return OntoSegment(ClassifyPoint2D(foot, GeometryTolerance), foot, start, end);
}

// The segments' limits come only from the list's filters. In an unreversed list, (0, 0) to (10, 0)
// crosses (12, -2) to (12, 2) at (12, 0) with code 1 for this line, so a mask of 14 on operand 0
// refuses it.
bool Line::Intersect2D(const Line& other, IntersectList& list, double tolerance) const
{
	LinearEquation mine, theirs;
	if (!LinearEquation::Make(start, end, mine) || !LinearEquation::Make(other.start, other.end, theirs))
		return false;
	std::unique_ptr<InterPoint> crossing = mine.Intersect(theirs, tolerance);
	if (!crossing)
		return false;
	if (list.HasFilter(0))
		crossing->SetPosition(0, ClassifyPoint2D(*crossing, tolerance));
	if (list.HasFilter(1))
		crossing->SetPosition(1, other.ClassifyPoint2D(*crossing, tolerance));
	// Add takes ownership even when it refuses the point, so the pointer must be released here.
	return list.Add(crossing.release());
}

UInt32 Line::ClassifyPoint2D(const CadPoint& point, double tolerance) const
{
	if (point.IsEqual2D(start, tolerance))
		return Position::AtStart;
	if (point.IsEqual2D(end, tolerance))
		return Position::AtEnd;
	LinearEquation carrier;
	if (!LinearEquation::Make(start, end, carrier))
		return Position::Off;
	const CadPoint foot = carrier.ClosestPoint(point);
	if (!(foot.Distance2D(point) <= tolerance))
		return Position::Off;

	// The perpendicular through the point divides the plan. Ends on different sides put the point
	// between them; otherwise it is outside, and the nearer end tells which way. For 0 to 10 along
	// x, a point at 12 is 2 from the end and 12 from the start: Beyond.
	const LinearEquation across = carrier.PerpendicularAt(point);
	const UInt32 startSide = across.ClassifyPoint(start, tolerance);
	if (startSide == Side::On)
		return Position::AtStart;
	const UInt32 endSide = across.ClassifyPoint(end, tolerance);
	if (endSide == Side::On)
		return Position::AtEnd;
	if (startSide != endSide)
		return Position::Between;
	return across.Distance(end) <= across.Distance(start) ? Position::Beyond : Position::Before;
}

// A line without plan length is parallel to nothing here, whereas IsParallel takes a zero-length
// line as parallel to any.
bool Line::IsParallel2D(const Line& other, double tolerance) const
{
	LinearEquation mine, theirs;
	if (!LinearEquation::Make(start, end, mine) || !LinearEquation::Make(other.start, other.end, theirs))
		return false;
	return mine.IsParallel(theirs, tolerance);
}

bool Line::Contains2D(const CadPoint& point, double tolerance) const
{
	return (ClassifyPoint2D(point, tolerance) & Position::OnSegment) != 0;
}

bool Line::IsCollinear2D(const Line& other, double tolerance) const
{
	if (!IsParallel2D(other, tolerance))
		return false;
	return ProjectPoint2D(other.start, tolerance).Distance2D(other.start) <= tolerance;
}

void Line::MovePolar(double distance, double angle)
{
	start.OffsetPolar(distance, angle);
	end.OffsetPolar(distance, angle);
}

void Line::MoveSpherical(double distance, double angle, double elevation)
{
	start.OffsetPolar(distance, angle, elevation);
	end.OffsetPolar(distance, angle, elevation);
}

// The direction turns round, so for the same point Before and Beyond change places.
void Line::Reverse()
{
	std::swap(start, end);
}

}  // namespace morvanix
