/*
 * Builds circular arcs in space, evaluates and classifies points on them, and intersects them with
 * lines, planes and other arcs. The start angle and sweep are measured in the frame that turns the
 * axis upright, so tilted work goes through Frame: map in, solve in plan, map the result back.
 * ClassifyPoint2D supplies the position codes that the closest-point and intersection methods rely
 * on. Intersections append to a caller's IntersectList, whose filters decide which points stay,
 * and return how many this call added. The spatial cases reduce to IntersectCoplanarLine or
 * IntersectCoplanarArc where they can.
 */
#include "framework/geometry/shapes/CadArc.h"

#include <cmath>
#include <optional>

#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/shapes/Plane.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;

// The angle reduced into [0, 2*pi).
double Reduce(double angle)
{
	// fmod keeps the sign of its first argument, so a negative angle comes out in (-2*pi, 0] and
	// needs one turn added.
	double r = std::fmod(angle, TwoPi);
	if (r < 0.0)
		r += TwoPi;
	// A tiny negative remainder such as -1e-20 rounds to exactly 2*pi once the turn is added;
	// returning 0 keeps the range half open.
	return r < TwoPi ? r : 0.0;
}

// Rounding can push a cosine ratio just past 1, where acos gives NaN. Clamping yields exactly 0 or
// pi instead, and the intersection methods test for those values to offer one point rather than
// two.
double ClampedAcos(double value)
{
	return std::acos(value < -1.0 ? -1.0 : (value > 1.0 ? 1.0 : value));
}

// True for the codes of ClassifyPoint2D that lie on the arc itself: 2 start, 4 between the ends, 8
// end.
bool IsOnArcCode(UInt32 code)
{
	return code == 2 || code == 4 || code == 8;
}

// Maps points into the frame in which an arc with the given axis lies flat, and back. For the axis
// (0, 0, +z) both maps are the identity and nothing is built.
class Frame {
public:
	explicit Frame(const Vector3& axis)
	{
		// The comparison is exact, so a downward axis (0, 0, -1) or a slightly tilted one still
		// gets its own levellers.
		if (!(axis.GetX() == 0.0 && axis.GetY() == 0.0 && axis.GetZ() > 0.0)) {
			into.emplace(axis, 0.0, Tol);
			// The way back is a copy of the same leveller, inverted, so that Out undoes In.
			back.emplace(*into);
			back->Invert();
		}
	}
	void In(CadPoint& point) const
	{
		if (into)
			into->Level(point);
	}
	void Out(CadPoint& point) const
	{
		if (back)
			back->Level(point);
	}

private:
	std::optional<Leveller> into;
	std::optional<Leveller> back;
};

// The list slot of the operation's own operand and of the other one: a reversed list stores them the
// other way round.
int OwnSlot(const IntersectList& list)
{
	return list.IsReversed() ? 1 : 0;
}

int OtherSlot(const IntersectList& list)
{
	return list.IsReversed() ? 0 : 1;
}

// Remembers where the list ended, so that the points an operation adds can be visited afterwards.
class AddedPoints {
public:
	// Must be constructed before the first point is added. In a list that already holds points it
	// keeps the last one, which has to stay in the list while this object is used.
	explicit AddedPoints(IntersectList& list) : list(list), hadAny(!list.IsEmpty())
	{
		if (hadAny)
			tail = --list.end();
	}
	IntersectList::Iterator begin() const
	{
		// An empty list has no last point to remember, so everything found in it now was added
		// later.
		if (!hadAny)
			return list.begin();
		IntersectList::Iterator it = tail;
		return ++it;
	}
	IntersectList::Iterator end() const { return list.end(); }

private:
	IntersectList& list;
	bool hadAny;
	IntersectList::Iterator tail;
};

// Switches a filter's mask off for the lifetime of the object.
class FilterOff {
public:
	// The mask is a reference into the list's own filter. It is saved before the body clears it,
	// and the destructor puts it back on every way out of the scope.
	FilterOff(IntersectList& list, int slot) : mask(list.GetFilter(slot).position), saved(mask) { mask = 0; }
	~FilterOff() { mask = saved; }

private:
	UInt32& mask;
	UInt32 saved;
};

}  // namespace

CadArc::CadArc() : centre(), axis(0.0, 0.0, 1.0), radius(0.0), startAngle(0.0), sweep(0.0) {}

CadArc::CadArc(const CadPoint& centre, double radius, double sweep, double startAngle, const Vector3& axis)
	: centre(centre), axis(axis), radius(radius), startAngle(startAngle), sweep(sweep)
{
}

CadArc::CadArc(const CadPoint& centre, const CadPoint& a, const CadPoint& b, bool clockwise)
	: centre(centre), axis(0.0, 0.0, 1.0), radius(centre.Distance2D(a)), startAngle(centre.AngleTo(a)), sweep(0.0)
{
	// The raw difference may turn the wrong way and is then corrected by one turn. From angle 3 to
	// angle 1 it is -2: kept for a clockwise arc, about 4.283 for a counter-clockwise one. Equal
	// angles give a sweep of 0, not a full circle.
	sweep = centre.AngleTo(b) - startAngle;
	if (clockwise && sweep > 0.0)
		sweep -= TwoPi;
	else if (!clockwise && sweep < 0.0)
		sweep += TwoPi;
}

CadArc::CadArc(const CadPoint& start, const PolyPoint& end) : CadArc()
{
	const double theta = end.GetAngle();
	// A straight edge or coinciding ends leave the default arc, whose zero radius makes IsValid
	// return 0.
	if (!IsArcAngle(theta) || start.IsEqual2D(end, Tol))
		return;
	sweep = theta;
	// Half the central angle, h, ties chord to radius: chord = 2 * r * sin(h). The centre lies at
	// pi/2 - h from the chord's direction, to the left for a positive angle. From (0, 0) to (1, 1)
	// with pi/2, h is pi/4, the radius 1 and the centre (0, 1). Past half a turn pi/2 - h is
	// negative, which moves the centre to the chord's other side.
	const double h = std::fabs(theta) * 0.5;
	radius = start.CadPoint::Distance2D(end) / (2.0 * std::sin(h));
	centre = start;
	centre.OffsetPolar(radius, start.AngleTo(end) + (theta > 0.0 ? 1.0 : -1.0) * (HalfPi - h));
	startAngle = centre.AngleTo(start);
}

// Finds the circle through three points by levelling their plane and crossing the perpendicular
// bisectors of the two chords. Each early return leaves radius and sweep at 0, hence an arc that
// IsValid rejects.
CadArc::CadArc(const CadPoint& start, const CadPoint& through, const CadPoint& end) : CadArc()
{
	std::unique_ptr<Plane> plane(Plane::Create(start, through, end));
	if (!plane)
		return;
	Vector3 normal = plane->GetNormal();
	// A normal pointing down is turned over, so that a positive sweep is counter-clockwise seen
	// from above.
	if (normal.GetZ() < 0.0) {
		normal = normal * -1.0;
		plane->SetNormal(normal);
	}
	axis = normal;

	const Leveller level(normal, 1e-8, Tol);
	CadPoint a(start), m(through), b(end);
	level.Level(a);
	level.Level(m);
	level.Level(b);
	const Line first(a, m);
	const Line second(m, b);
	std::unique_ptr<LinearEquation> firstEquation(LinearEquation::FromLine(first));
	std::unique_ptr<LinearEquation> secondEquation(LinearEquation::FromLine(second));
	if (!firstEquation || !secondEquation)
		return;
	std::unique_ptr<LinearEquation> firstBisector(firstEquation->Perpendicular(first.GetMidPoint()));
	std::unique_ptr<LinearEquation> secondBisector(secondEquation->Perpendicular(second.GetMidPoint()));
	std::unique_ptr<InterPoint> crossing(firstBisector->Intersect(*secondBisector, Tol));
	if (!crossing)
		return;
	// The levelled points share one height: the centre keeps it.
	CadPoint levelledCentre(crossing->GetX(), crossing->GetY(), a.GetZ());
	radius = levelledCentre.Distance2D(a);
	startAngle = levelledCentre.AngleTo(a);
	// The added turn keeps the fmod argument from going negative, so this is the counter-clockwise
	// sweep from a to b.
	sweep = std::fmod(levelledCentre.AngleTo(b) - startAngle + TwoPi, TwoPi);
	std::unique_ptr<LinearEquation> chord(LinearEquation::FromPoints(a, b));
	// Code 1 is taken as the side of the chord that the counter-clockwise arc does not pass. With
	// the middle point there the arc runs the other way round: a sweep of 1.5 becomes about
	// -4.783.
	if (chord && chord->ClassifyPoint(m, Tol) == 1)
		sweep -= TwoPi;

	// Only the centre is mapped back. The start angle and sweep stay as measured in the levelled
	// frame, which the stored axis describes.
	Leveller unlevel(level);
	unlevel.Invert();
	unlevel.Level(levelledCentre);
	centre = levelledCentre;
}

CadArc* CadArc::Clone() const
{
	return new CadArc(*this);
}

// The angle is absolute in the arc's frame, not relative to the start, and is not limited to the
// sweep.
CadPoint CadArc::GetPointAt(double angle) const
{
	if (IsPlanArc())
		return CadPoint(centre.GetX() + radius * std::cos(angle), centre.GetY() + radius * std::sin(angle),
						centre.GetZ());
	// A tilted arc is evaluated around its levelled centre, and the finished point is then turned
	// back into space.
	const Frame frame(axis);
	CadPoint levelled(centre);
	frame.In(levelled);
	CadPoint point(levelled.GetX() + radius * std::cos(angle), levelled.GetY() + radius * std::sin(angle),
				   levelled.GetZ());
	frame.Out(point);
	return point;
}

CadPoint CadArc::GetStartPoint() const
{
	return GetPointAt(startAngle);
}

PolyPoint CadArc::GetEndPoint() const
{
	// The sweep travels as the vertex's edge angle, which is what the constructor from a start
	// point and a PolyPoint reads.
	return PolyPoint(GetPointAt(startAngle + sweep), sweep, 0);
}

CadPoint CadArc::GetMidPoint() const
{
	return GetPointAt(startAngle + sweep * 0.5);
}

double CadArc::IsValid(double tolerance) const
{
	// Answers 1.0 or 0.0. The comparison is signed for the radius, so a negative one is invalid,
	// while the sweep may have either sign.
	return radius > tolerance && std::fabs(sweep) > tolerance && !axis.IsZero(tolerance) ? 1.0 : 0.0;
}

Plane CadArc::GetPlane() const
{
	std::unique_ptr<Plane> plane(Plane::Create(centre, axis));
	return plane ? *plane : Plane();
}

// Starts from the box of the two end points and widens it by each quarter point of the circle
// inside the span. An arc whose axis is not vertical gets null.
std::unique_ptr<Cube> CadArc::GetBounds() const
{
	if (!axis.IsParallel(Vector3(0.0, 0.0, 1.0), Tol))
		return nullptr;
	const CadPoint startPoint = GetStartPoint();
	std::unique_ptr<Cube> box(new Cube(startPoint, GetEndPoint()));

	// A downward axis turns the plan sense round; the angles are then read from the points.
	double lo = startAngle;
	double span = sweep;
	if (axis.GetZ() < 0.0) {
		lo = centre.AngleTo(startPoint);
		span = -sweep;
	}
	double hi = lo + span;
	if (span < 0.0)
		std::swap(lo, hi);
	if (hi < lo)
		hi += TwoPi;
	// How far the low end lies past the last multiple of pi/2, brought into [0, pi/2) for negative
	// angles too.
	double r = std::fmod(lo, HalfPi);
	if (r < 0.0)
		r += HalfPi;
	// First quarter point at or after the low end; a low end within tolerance of one counts as
	// that point. With lo = 1 and hi = 2 it is 1.571, so the top of the circle is included, and
	// the next, 3.142, ends the loop.
	double a = (r <= Tol || HalfPi - r <= Tol) ? lo : lo - r + HalfPi;
	// Four quarter points cover any span; the bound also stops a runaway span.
	for (int i = 0; i < 5 && a < hi; ++i, a += HalfPi)
		box->Include(CadPoint(centre.GetX() + radius * std::cos(a), centre.GetY() + radius * std::sin(a),
							  centre.GetZ()));
	return box;
}

double CadArc::GetArea(bool segment, bool isSigned) const
{
	// Sector area, with the sign of the sweep. For the segment, the triangle between chord and
	// centre comes off: radius 2 and sweep pi/2 give 3.142 - 2 = 1.142. Beyond half a turn the
	// cosine is negative, so the triangle is added instead.
	double area = radius * radius * sweep * 0.5;
	if (segment && area != 0.0) {
		const double chord = GetStartPoint().Distance2D(GetEndPoint());
		area -= (area > 0.0 ? 1.0 : -1.0) * 0.5 * radius * chord * std::cos(sweep * 0.5);
	}
	return isSigned ? area : std::fabs(area);
}

bool CadArc::operator==(const CadArc& other) const
{
	return IsEqual(other, Tol);
}

bool CadArc::operator!=(const CadArc& other) const
{
	return !IsEqual(other, Tol);
}

CadArc CadArc::operator+(const CadPoint& offset) const
{
	CadArc copy(*this);
	copy += offset;
	return copy;
}

CadArc& CadArc::operator+=(const CadPoint& offset)
{
	// Shifting an arc changes neither its radius nor its angles, so the centre is all that moves.
	centre += offset;
	return *this;
}

CadArc CadArc::operator-(const CadPoint& offset) const
{
	CadArc copy(*this);
	copy -= offset;
	return copy;
}

CadArc& CadArc::operator-=(const CadPoint& offset)
{
	centre -= offset;
	return *this;
}

CadArc CadArc::operator*(const Matrix3x3& matrix) const
{
	CadArc copy(*this);
	copy *= matrix;
	return copy;
}

CadArc CadArc::operator*(double factor) const
{
	CadArc copy(*this);
	copy *= factor;
	return copy;
}

CadArc& CadArc::operator*=(const Matrix3x3& matrix)
{
	// Has to be read before centre and axis change, because it is computed from both. The new
	// radius and start angle are then derived from its transformed position.
	CadPoint start = GetStartPoint();
	start *= matrix;
	centre *= matrix;
	axis *= matrix;
	radius = centre.Distance(start);
	// The old start angle means nothing in the moved frame: read it from the moved start point.
	const Frame frame(axis);
	CadPoint levelledCentre(centre);
	frame.In(levelledCentre);
	frame.In(start);
	startAngle = levelledCentre.AngleTo(start);
	// A mirroring matrix reverses the sense of turning. Mirrored in x, for example, the axis (0,
	// 0, 1) stays as it is, and only the sweep's sign can record the change.
	if (matrix.GetDeterminant() < 0.0)
		sweep = -sweep;
	return *this;
}

CadArc& CadArc::operator*=(double factor)
{
	// Scaling is about the origin, so the centre's position grows along with the radius; angles
	// are unaffected.
	centre *= factor;
	radius *= factor;
	return *this;
}

double CadArc::GetLength() const
{
	return std::fabs(sweep) * std::fabs(radius);
}

double CadArc::GetLength2D() const
{
	return GetLength();
}

namespace {

// The low end of the span in [0, 2*pi), whichever way the arc turns.
double SpanLow(double start, double sweep)
{
	// A clockwise arc has its low end at its end angle: start 1 and sweep -2 give -1, reduced to
	// about 5.283.
	return Reduce(sweep < 0.0 ? start + sweep : start);
}

// Compares the covered part of the circle and ignores direction, so an arc and its Reverse()
// match.
bool SameSpan(const CadArc& a, const CadArc& b, double tolerance)
{
	if (std::fabs(std::fabs(a.GetSweepAngle()) - std::fabs(b.GetSweepAngle())) > tolerance)
		return false;
	const double d = std::fabs(SpanLow(a.GetStartAngle(), a.GetSweepAngle()) -
							   SpanLow(b.GetStartAngle(), b.GetSweepAngle()));
	// Low ends just either side of the +x direction, such as 0 and nearly 2*pi, differ by almost a
	// turn yet are neighbours.
	return d <= tolerance || TwoPi - d <= tolerance;
}

}  // namespace

bool CadArc::IsEqual(const CadArc& other, double tolerance) const
{
	return centre.IsEqual(other.centre, tolerance) && axis.IsParallel(other.axis, tolerance) &&
		   std::fabs(radius - other.radius) <= tolerance && SameSpan(*this, other, tolerance);
}

bool CadArc::IsEqual2D(const CadArc& other, double tolerance) const
{
	return centre.IsEqual2D(other.centre, tolerance) && axis.IsParallel(other.axis, tolerance) &&
		   std::fabs(radius - other.radius) <= tolerance && SameSpan(*this, other, tolerance);
}

// Projects onto the whole circle, whether or not the sweep covers the result; ClosestPoint is the
// one that respects the ends. The tolerance is not used.
CadPoint CadArc::ProjectPoint(const CadPoint& point, double) const
{
	const Frame frame(axis);
	CadPoint levelledCentre(centre);
	CadPoint levelledPoint(point);
	frame.In(levelledCentre);
	frame.In(levelledPoint);
	const double angle = levelledCentre.AngleTo(levelledPoint);
	CadPoint result(levelledCentre.GetX() + radius * std::cos(angle),
					levelledCentre.GetY() + radius * std::sin(angle), levelledCentre.GetZ());
	frame.Out(result);
	return result;
}

CadPoint CadArc::ProjectPoint2D(const CadPoint& point, double tolerance) const
{
	return ProjectPoint(point, tolerance);
}

// Takes the nearest point of the full circle if the arc covers it, otherwise the nearer of the two
// ends.
CadPoint CadArc::ClosestPoint(const CadPoint& point, double tolerance) const
{
	if (IsValid(tolerance) == 0.0)
		return GetStartPoint();
	const Frame frame(axis);
	CadArc levelled(*this);
	frame.In(levelled.centre);
	// With the centre mapped in, an upright axis completes the levelled copy; its angles need no
	// change because they already belong to this frame.
	levelled.axis = Vector3(0.0, 0.0, 1.0);
	CadPoint levelledPoint(point);
	frame.In(levelledPoint);
	// On the axis all points of the circle are equally far and no direction is defined, so the
	// start point stands for them.
	if (levelledPoint.IsEqual2D(levelled.centre, tolerance))
		return GetStartPoint();
	CadPoint nearest = levelled.GetPointAt(levelled.centre.AngleTo(levelledPoint));
	const bool onArc = IsOnArcCode(levelled.ClassifyPoint2D(nearest, tolerance));
	frame.Out(nearest);
	if (onArc)
		return nearest;
	const CadPoint startPoint = GetStartPoint();
	const CadPoint endPoint = GetEndPoint();
	// Measuring from the circle point rather than the given one picks the same end, since both
	// distances grow with the angle between them.
	return startPoint.Distance(nearest) < endPoint.Distance(nearest) ? startPoint : endPoint;
}

CadPoint CadArc::ClosestPoint2D(const CadPoint& point, double tolerance) const
{
	if (IsValid(tolerance) == 0.0 || point.IsEqual2D(centre, tolerance))
		return GetStartPoint();
	// Mask 63 covers all six position codes (1 + 2 + 4 + 8 + 16 + 32). Setting a filter also gets
	// each crossing classified against the arc, and that code is read further down.
	IntersectList hits(Intercept(63, 0, 0), Intercept());
	IntersectLine2D(Line(centre, point), hits, tolerance);
	if (hits.IsEmpty())
		return GetStartPoint();
	IntersectList::ConstIterator it = hits.begin();
	// The line through the centre can cross the circle on both sides; the crossing nearer to the
	// point is wanted.
	const InterPoint* best = *it;
	if (++it != hits.end() && (*it)->Distance2D(point) < best->Distance2D(point))
		best = *it;
	const CadPoint found(best->GetX(), best->GetY(), best->GetZ());
	if (IsOnArcCode(best->GetIntercept(0).position))
		return found;
	const CadPoint startPoint = GetStartPoint();
	const CadPoint endPoint = GetEndPoint();
	return startPoint.Distance2D(found) < endPoint.Distance2D(found) ? startPoint : endPoint;
}

UInt32 CadArc::ClassifyPoint(const CadPoint& point, double tolerance) const
{
	if (IsValid(tolerance) == 0.0 || axis.IsZero(Tol))
		return 0;
	// A point off the arc's plane gets 0, the same answer as an invalid arc.
	if (std::fabs(GetPlane().Distance(point)) > tolerance)
		return 0;
	// Compared in the arc's own frame, where its angles are measured.
	const Frame frame(axis);
	CadArc levelled(*this);
	frame.In(levelled.centre);
	levelled.axis = Vector3(0.0, 0.0, 1.0);
	CadPoint levelledPoint(point);
	frame.In(levelledPoint);
	return levelled.ClassifyPoint2D(levelledPoint, tolerance);
}

// Codes: 0 invalid arc, 1 outside the circle, 2 at the start, 4 between the ends, 8 at the end, 16
// inside the circle, 32 on the circle but outside the sweep. They are separate bits, so filter
// masks can combine them. The start is tested first and wins where both ends coincide.
UInt32 CadArc::ClassifyPoint2D(const CadPoint& point, double tolerance) const
{
	if (IsValid(tolerance) == 0.0)
		return 0;
	const double d = centre.Distance2D(point);
	if (d - radius > tolerance)
		return 1;
	if (radius - d > tolerance)
		return 16;
	if (point.IsEqual2D(GetStartPoint(), tolerance))
		return 2;
	if (point.IsEqual2D(GetEndPoint(), tolerance))
		return 8;
	double a = centre.AngleTo(point);
	const double low = SpanLow(startAngle, sweep);
	const double width = std::fabs(sweep);
	// Lifts the angle above the low end so that spans crossing the +x direction compare correctly.
	// With low 5.283 and width 2, angle 0.5 becomes 6.783 and lies within 7.283 (code 4); angle 2
	// becomes 8.283 and does not (code 32).
	if (a < low)
		a += TwoPi;
	// The distance tolerance expressed as an angle at this radius.
	const double t = tolerance / radius;
	return (low - t <= a && a <= low + width + t) ? 4 : 32;
}

bool CadArc::IsParallel(const CadArc& other, double tolerance) const
{
	return centre.IsEqual(other.centre, tolerance) && axis.IsParallel(other.axis, tolerance);
}

// Tests the full disc of the circle, regardless of the sweep.
bool CadArc::IsInDisc(const CadPoint& point, double tolerance) const
{
	return std::fabs(GetPlane().Distance(point)) <= tolerance && centre.Distance(point) <= radius + tolerance;
}

bool CadArc::IsSameCircle(const CadArc& other, double tolerance) const
{
	return centre.IsEqual(other.centre, tolerance) && std::fabs(radius - other.radius) <= tolerance &&
		   axis.IsParallel(other.axis, tolerance);
}

bool CadArc::IsParallel2D(const CadArc& other, double tolerance) const
{
	return centre.IsEqual2D(other.centre, tolerance);
}

bool CadArc::ContainsPoint2D(const CadPoint& point, double tolerance) const
{
	const UInt32 code = ClassifyPoint2D(point, tolerance);
	// Code 32 is left out: a point on the circle's rim counts only where the arc runs.
	return code == 16 || IsOnArcCode(code);
}

bool CadArc::IsSameCircle2D(const CadArc& other, double tolerance) const
{
	return IsParallel2D(other, tolerance) && std::fabs(radius - other.radius) <= Tol &&
		   std::fmod(axis.GetAngle(), Pi) == std::fmod(other.axis.GetAngle(), Pi) &&
		   std::fabs(axis.GetElevationAngle()) == std::fabs(other.axis.GetElevationAngle());
}

void CadArc::MoveCentrePolar(double distance, double angle)
{
	centre.OffsetPolar(distance, angle);
}

void CadArc::MoveCentrePolar3D(double distance, double angle, double elevation)
{
	centre.OffsetPolar(distance, angle, elevation);
}

void CadArc::Reverse()
{
	// The start angle must move to the old end before the sweep changes sign: start 1, sweep 2
	// becomes start 3, sweep -2. It is not reduced to one turn here.
	startAngle += sweep;
	sweep = -sweep;
}

void CadArc::SetUpLeveller(Leveller& leveller, double) const
{
	// Always the same frame: the angles stored in the arc are measured in it.
	leveller.Set(axis, 0.0, Tol);
}

// The point, arc and line must already be levelled, as the codes come from plan tests. A code is
// worked out only if its slot has a filter and is otherwise 0. The result tells the caller whether
// to count the point.
bool CadArc::AddLineIntersection(const CadPoint& point, const CadArc& arc, const Line& line, IntersectList& list,
								 double tolerance) const
{
	const UInt32 own = list.HasFilter(OwnSlot(list)) ? arc.ClassifyPoint2D(point, tolerance) : 0;
	const UInt32 other = list.HasFilter(OtherSlot(list)) ? line.ClassifyPoint2D(point, tolerance) : 0;
	return list.Add(new InterPoint(point, own, other));
}

bool CadArc::AddArcIntersection(const CadPoint& point, const CadArc& arc, const CadArc& otherArc,
								IntersectList& list, double tolerance) const
{
	const UInt32 own = list.HasFilter(OwnSlot(list)) ? arc.ClassifyPoint2D(point, tolerance) : 0;
	const UInt32 other = list.HasFilter(OtherSlot(list)) ? otherArc.ClassifyPoint2D(point, tolerance) : 0;
	return list.Add(new InterPoint(point, own, other));
}

// Drops a perpendicular from the centre to the line; the crossings lie symmetrically about its
// foot. For radius 5 and distance 3 the half angle is acos(0.6) = 0.927, on either side of the
// foot's direction.
Int32 CadArc::IntersectCoplanarLine(const Line& line, IntersectList& list, double tolerance) const
{
	if (IsValid(tolerance) == 0.0)
		return 0;
	const Frame frame(axis);
	CadArc arc(*this);
	frame.In(arc.centre);
	arc.axis = Vector3(0.0, 0.0, 1.0);
	Line levelledLine(line);
	frame.In(levelledLine.Start());
	frame.In(levelledLine.End());

	const CadPoint& c = arc.centre;
	CadPoint foot = levelledLine.ProjectPoint2D(c, Tol);
	// Puts the foot at the centre's height, so that it is a point in the arc's plane when it is
	// added as the touching point.
	foot.Z() = c.GetZ();
	const double d = c.Distance2D(foot);
	const double r = arc.radius;
	if (d - r > tolerance)
		return 0;

	// Taken before anything is added, so that the closing loop maps back only this call's points
	// and leaves earlier ones alone.
	AddedPoints added(list);
	Int32 count = 0;
	if (std::fabs(d - r) <= 0.01 * tolerance) {
		count += AddLineIntersection(foot, arc, levelledLine, list, tolerance) ? 1 : 0;
	} else {
		double beta;
		double alpha;
		if (d <= tolerance) {
			// With the line through the centre the foot gives no usable direction. The line's own
			// normal replaces it, and a quarter turn either way lands on the line.
			beta = levelledLine.GetAngle() + HalfPi;
			alpha = HalfPi;
		} else {
			beta = c.AngleTo(foot);
			alpha = ClampedAcos(d / r);
		}
		// Just outside the circle but within the tolerance the line touches it once.
		if (alpha == 0.0) {
			count += AddLineIntersection(arc.GetPointAt(beta), arc, levelledLine, list, tolerance) ? 1 : 0;
		} else {
			count += AddLineIntersection(arc.GetPointAt(beta + alpha), arc, levelledLine, list, tolerance) ? 1 : 0;
			count += AddLineIntersection(arc.GetPointAt(beta - alpha), arc, levelledLine, list, tolerance) ? 1 : 0;
		}
	}
	for (InterPoint* point : added)
		frame.Out(*point);
	return count;
}

Int32 CadArc::IntersectCoplanarArc(const CadArc& other, IntersectList& list, double tolerance) const
{
	const Frame frame(axis);
	CadArc a(*this);
	CadArc b(other);
	frame.In(a.centre);
	a.axis = Vector3(0.0, 0.0, 1.0);
	frame.In(b.centre);
	if (!IsPlanArc()) {
		// The other arc's axis is mapped as if it were a point, so that both arcs are described in
		// this arc's frame.
		CadPoint otherAxis = other.axis.ToPoint();
		frame.In(otherAxis);
		b.axis = Vector3(otherAxis);
		// Levelled along with this arc's axis it points up, up to rounding: make that exact.
		if (b.axis.GetZ() > 0.0 && std::fabs(b.axis.GetX()) <= 1e-12 * b.axis.GetZ() &&
			std::fabs(b.axis.GetY()) <= 1e-12 * b.axis.GetZ())
			b.axis = Vector3(0.0, 0.0, 1.0);
	}

	const double D = a.centre.Distance2D(b.centre);
	const double rA = a.radius;
	const double rB = b.radius;
	// No crossing: the centres coincide, the circles are too far apart, or one lies wholly inside
	// the other.
	if (D <= tolerance || D - (rA + rB) > tolerance || std::fabs(rA - rB) - D > Tol)
		return 0;
	const double beta = a.centre.AngleTo(b.centre);

	AddedPoints added(list);
	Int32 count = 0;
	auto offer = [&](double angle) {
		if (AddArcIntersection(a.GetPointAt(angle), a, b, list, tolerance))
			++count;
	};
	// Circles touching from outside meet once, in the direction of the other centre.
	if (std::fabs(D - (rA + rB)) <= tolerance) {
		offer(beta);
	} else if (std::fabs(D - std::fabs(rA - rB)) <= tolerance) {
		// One circle touches the other from inside. If the other is larger, the contact is on the
		// side away from its centre: radii 2 and 5 with centres 3 apart meet at beta + pi.
		offer(rB > rA ? beta + Pi : beta);
	} else {
		// Law of cosines for the angle at this centre. With D = 5, rA = 3 and rB = 4, q is 18 / 30
		// = 0.6, and the two points lie 0.927 either side of the line of centres.
		const double q = (D * D + rA * rA - rB * rB) / (2.0 * D * rA);
		const double alpha = ClampedAcos(q);
		if (alpha == 0.0 || alpha == Pi) {
			offer(beta + alpha);
		} else {
			offer(beta + alpha);
			offer(beta - alpha);
		}
	}
	for (InterPoint* point : added)
		frame.Out(*point);
	return count;
}

Int32 CadArc::IntersectLine2D(const Line& line, IntersectList& list, double tolerance) const
{
	if (axis.IsZero(Tol))
		return 0;
	const Plane plane = GetPlane();
	Line onPlane(line);
	// Both ends move vertically onto the arc's plane, so the plan crossing is solved as a coplanar
	// one.
	onPlane.Start().Z() = plane.GetZAt(line.Start(), Tol);
	onPlane.End().Z() = plane.GetZAt(line.End(), Tol);
	return IntersectCoplanarLine(onPlane, list, tolerance);
}

Int32 CadArc::IntersectArc2D(const CadArc& other, IntersectList& list, double tolerance) const
{
	if (centre.IsEqual2D(other.centre, tolerance) || axis.IsZero(Tol) || other.axis.IsZero(Tol))
		return 0;
	const Plane plane = GetPlane();
	if (!plane.IsParallel(other.GetPlane(), Tol))
		return 0;
	if (std::fabs(plane.Distance(other.centre)) <= tolerance)
		return IntersectCoplanarArc(other, list, tolerance);
	CadArc moved(other);
	// Parallel planes at different heights still cross in plan, so a copy of the other arc is
	// shifted vertically into this plane.
	moved.centre.Z() = plane.GetZAt(other.centre, Tol);
	return IntersectCoplanarArc(moved, list, tolerance);
}

// A line at right angles to the axis is handled by the coplanar case; another can meet the arc's
// plane in only one point, which is then classified.
Int32 CadArc::IntersectLine(const Line& line, IntersectList& list, double tolerance) const
{
	const Vector3 direction(line);
	if (direction.IsPerpendicular(axis, tolerance))
		return IntersectCoplanarLine(line, list, tolerance);
	if (axis.IsZero(Tol))
		return 0;
	std::unique_ptr<InterPoint> crossing(GetPlane().IntersectLine(line, tolerance));
	if (!crossing)
		return 0;
	const CadPoint at(crossing->GetX(), crossing->GetY(), crossing->GetZ());
	const UInt32 code = ClassifyPoint(at, Tol);
	// Off the plane or outside the circle is dropped at once. Inside the circle (16) and on its
	// uncovered part (32) still go to the list, whose filter decides.
	if (code == 0 || code == 1)
		return 0;
	const UInt32 other = list.HasFilter(OtherSlot(list)) ? line.ClassifyPoint(at, Tol) : 0;
	return list.Add(new InterPoint(at, code, other)) ? 1 : 0;
}

Int32 CadArc::IntersectArc(const CadArc& other, IntersectList& list, double tolerance) const
{
	if (centre.IsEqual(other.centre, tolerance) || axis.IsZero(Tol) || other.axis.IsZero(Tol))
		return 0;
	const Plane plane = GetPlane();
	const Plane otherPlane = other.GetPlane();
	if (plane.IsParallel(otherPlane, Tol))
		return std::fabs(plane.Distance(other.centre)) <= tolerance ? IntersectCoplanarArc(other, list, tolerance)
																	 : 0;
	// Planes that are not parallel share one line, and the arcs can only meet on it. This arc is
	// crossed with that line, then each hit is checked against the other arc.
	std::unique_ptr<Line> cut(plane.Intersect(otherPlane));
	if (!cut)
		return 0;
	const int slot = OtherSlot(list);
	AddedPoints added(list);
	{
		// The cut line is only a helper, so its codes must not be filtered as if it were the other
		// arc. The mask is back in force when this block ends, before Accepts uses it.
		const FilterOff off(list, slot);
		IntersectCoplanarLine(*cut, list, tolerance);
	}
	Int32 count = 0;
	for (IntersectList::Iterator it = added.begin(); it != added.end();) {
		const UInt32 code = other.ClassifyPoint(**it, Tol);
		(*it)->GetIntercept(slot).position = code;
		if (list.Accepts(slot, code)) {
			++count;
			++it;
		} else {
			// Erasing returns the iterator to continue from; advancing the erased one would be
			// invalid.
			it = list.Erase(it);
		}
	}
	return count;
}

Int32 CadArc::IntersectPlane(const Plane& plane, IntersectList& list, double tolerance) const
{
	std::unique_ptr<Line> cut(plane.Intersect(GetPlane()));
	if (!cut)
		return 0;
	// The list's other operand is the plane, not the cut line, so filtering on positions along
	// that line is suspended for this call.
	const FilterOff off(list, OtherSlot(list));
	return IntersectLine(*cut, list, tolerance);
}

}  // namespace morvanix
