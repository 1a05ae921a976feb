/*
 * Edits, measures and compares a polygon edge kept as a start point and an end vertex that carries
 * the signed angle. Queries build a temporary CadArc or Line from the two ends and pass the
 * question on, so no derived geometry has to be kept in step with the points. Edits of an arc
 * change such a temporary and write its end points back, mostly through SetFromArc. The sign of
 * the angle belongs to the walking direction, so whatever turns the edge round or mirrors it must
 * negate the angle too.
 */
#include "framework/geometry/polygons/PolyEdge.h"

#include <cmath>
#include <memory>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/LinearEquation.h"
#include "framework/geometry/transforms/Matrix3x3.h"

namespace morvanix {

namespace {

constexpr double Tol = GeometryTolerance;

// Codes 2 and 8 are the start and the end, 4 is in between, as Split uses them. Lines and arcs
// share these three, so one test serves both.
bool IsOnSegmentCode(UInt32 code)
{
	return code == 2 || code == 4 || code == 8;
}

// Brings an angle into one turn from 0. std::fmod keeps the sign of its argument, hence the
// correction: -450 degrees gives -90, then 270.
double Reduce(double angle)
{
	double r = std::fmod(angle, TwoPi);
	if (r < 0.0)
		r += TwoPi;
	return r;
}

}  // namespace

CadArc PolyEdge::GetArc() const
{
	return CadArc(start, end);
}

Line PolyEdge::GetLine() const
{
	return Line(start, end);
}

// The whole end vertex is assigned, not just its coordinates, because a new arc also means a new
// angle.
void PolyEdge::SetFromArc(const CadArc& arc)
{
	start = arc.GetStartPoint();
	end = arc.GetEndPoint();
}

// The point is first projected onto the line or circle, and its position code then decides how the
// edge changes. For an arc, extendOnly plays no part, and codes other than 32 and 4 leave it as it
// was.
void PolyEdge::MoveStart(const CadPoint& point, bool extendOnly, double)
{
	const CadPoint q = ProjectPoint2D(point, Tol);
	const UInt32 code = ClassifyPoint2D(q, Tol);
	if (IsArc()) {
		if (code == 32) {
			// The projection lies on the circle but off the arc, so the new arc runs from it
			// through the old start to the end.
			SetFromArc(CadArc(q, start, end));
		} else if (code == 4) {
			// The mid point of the part of the circle that the new arc keeps.
			const CadArc cut(end, start, q);
			// The cut arc runs from the end through the old start to q, which is the part to drop,
			// so the point opposite its middle is the middle of the kept part. With start 0, end
			// 180 and q at 90 degrees, the cut goes from 180 to 450, its middle is 315, and the
			// opposite point is 135.
			CadPoint opposite = cut.Centre() * 2.0 - cut.GetMidPoint();
			SetFromArc(CadArc(q, opposite, end));
		}
		return;
	}
	if (!extendOnly) {
		start = q;
		return;
	}
	if (code == 1) {
		// Here the edge is also turned round: it now runs from the old end to q. The cast takes
		// only the point part of the vertex.
		start = static_cast<const CadPoint&>(end);
		end.SetCoordinates(q);
	} else if (code == 4 || code == 16) {
		start = q;
	}
}

// Reversing makes the end the start, so MoveStart does the work, and the second Reverse restores
// the direction and the sign of the angle. With extendOnly false, a straight edge takes the
// projected point wherever it falls on the line.
void PolyEdge::MoveEnd(const CadPoint& point, double unused)
{
	Reverse();
	MoveStart(point, false, unused);
	Reverse();
}

double PolyEdge::GetRadius() const
{
	return IsArc() ? GetArc().GetRadius() : 0.0;
}

void PolyEdge::SetZ(double z)
{
	start.Z() = z;
	end.Z() = z;
}

bool PolyEdge::operator==(const PolyEdge& other) const
{
	return IsEqual(other, Tol);
}

bool PolyEdge::operator!=(const PolyEdge& other) const
{
	return !IsEqual(other, Tol);
}

PolyEdge PolyEdge::operator+(const CadPoint& offset) const
{
	PolyEdge copy(*this);
	copy += offset;
	return copy;
}

PolyEdge& PolyEdge::operator+=(const CadPoint& offset)
{
	start += offset;
	end += offset;
	return *this;
}

PolyEdge PolyEdge::operator-(const CadPoint& offset) const
{
	PolyEdge copy(*this);
	copy -= offset;
	return copy;
}

PolyEdge& PolyEdge::operator-=(const CadPoint& offset)
{
	start -= offset;
	end -= offset;
	return *this;
}

PolyEdge PolyEdge::operator*(const Matrix3x3& matrix) const
{
	PolyEdge copy(*this);
	copy *= matrix;
	return copy;
}

PolyEdge PolyEdge::operator*(double factor) const
{
	PolyEdge copy(*this);
	copy *= factor;
	return copy;
}

// Looks at which side of the image of the y axis the image of the x axis falls. The identity
// leaves x on the right, so the answer is false; negating x puts it on the left, so it is true. An
// x image on the line itself also counts as mirrored.
bool PolyEdge::MirrorsPlan(const Matrix3x3& matrix)
{
	const CadPoint xImage = CadPoint(1.0, 0.0, 0.0) * matrix;
	const CadPoint yImage = CadPoint(0.0, 1.0, 0.0) * matrix;
	std::unique_ptr<LinearEquation> yAxis(LinearEquation::FromPoints(CadPoint(), yImage));
	// A matrix that takes the y axis to (nearly) a point says nothing about the sense.
	if (!yAxis)
		return false;
	return yAxis->ClassifyPoint(xImage, Tol) != Side::Right;
}

PolyEdge& PolyEdge::operator*=(const Matrix3x3& matrix)
{
	start *= matrix;
	end *= matrix;
	if (MirrorsPlan(matrix))
		end.SetAngle(-end.GetAngle());
	return *this;
}

// The angle stays as it is even for a negative factor, since in plan that is a half turn about the
// origin and not a mirroring.
PolyEdge& PolyEdge::operator*=(double factor)
{
	start *= factor;
	end *= factor;
	return *this;
}

void PolyEdge::Offset(double distance)
{
	if (IsArc()) {
		CadArc arc = GetArc();
		// An arc edge whose ends coincide has no circle to offset.
		if (arc.GetRadius() == 0.0)
			return;
		// The centre of a counterclockwise arc is on its left, so moving left shrinks the radius:
		// with radius 5 and distance 1 it becomes 4, while a clockwise arc gets 6.
		arc.AddToRadius(end.GetAngle() < 0.0 ? distance : -distance);
		SetFromArc(arc);
		return;
	}
	const double direction = GetChordAngle() + HalfPi;
	start.OffsetPolar(distance, direction);
	end.OffsetPolar(distance, direction);
}

// Unlike MoveStart, this asks for no position code: an arc keeps its centre and turning direction
// and simply runs to or from the projected point.
void PolyEdge::SnapEndpoint(const CadPoint& point, bool atEnd)
{
	const CadPoint q = ProjectPoint2D(point, Tol);
	if (IsArc()) {
		const CadArc arc = GetArc();
		if (arc.GetRadius() == 0.0)
			return;
		const bool clockwise = arc.GetSweepAngle() < 0.0;
		if (atEnd) {
			end = CadArc(arc.Centre(), start, q, clockwise).GetEndPoint();
		} else {
			// A new start changes the sweep, which is stored at the end vertex, so both ends are
			// written back.
			const CadArc moved(arc.Centre(), q, end, clockwise);
			SetFromArc(moved);
		}
		return;
	}
	if (atEnd)
		end.SetCoordinates(q);
	else
		start = q;
}

void PolyEdge::Lengthen(double length)
{
	if (std::fabs(length) <= Tol)
		return;
	if (IsArc()) {
		CadArc arc = GetArc();
		if (arc.GetRadius() == 0.0)
			return;
		const double sweep = arc.GetSweepAngle();
		// An arc length is an angle times the radius, and the change follows the sign of the
		// sweep. With radius 2, sweep -90 degrees and length pi, the sweep becomes -180 degrees.
		double lengthened = sweep + (sweep > 0.0 ? 1.0 : -1.0) * length / arc.GetRadius();
		// Never more than one full turn.
		if (std::fabs(lengthened) - TwoPi >= -Tol)
			lengthened = lengthened < 0.0 ? -TwoPi : TwoPi;
		arc.SetSweepAngle(lengthened);
		end = arc.GetEndPoint();
		return;
	}
	const double angle = GetChordAngle();
	const double elevation = GetElevationAngle();
	end.OffsetPolar(length, angle, elevation);
}

// First cuts as if the start side were kept, then swaps the two edges if the kept end point is no
// longer on this one. The edge passed as rest must be a different object, since it is overwritten
// first.
void PolyEdge::Split(const CadPoint& point, PolyEdge& rest, bool keepStartSide)
{
	rest = *this;
	// A copy, because the end may be overwritten before the comparison at the bottom.
	const CadPoint kept = keepStartSide ? start : static_cast<const CadPoint&>(end);
	PolyPoint q(ClosestPoint2D(point, Tol), 0.0, 0);
	const UInt32 code = ClassifyPoint2D(q, Tol);
	// Nothing is cut here: this edge is unchanged and rest is a full copy of it.
	if (code == 0)
		return;
	if (code == 2) {
		// A cut at the start leaves this edge without length and rest with the whole; at the end
		// it is the other way round.
		end.SetCoordinates(start);
	} else if (code == 8) {
		rest.start = end;
	} else {
		if (IsArc()) {
			const CadArc arc = GetArc();
			const double sweep = arc.GetSweepAngle();
			const CadArc part(arc.Centre(), start, point, sweep < 0.0);
			q.SetAngle(part.GetSweepAngle());
			// The two sweeps add up to the old one: 90 degrees cut at 30 gives 30 and 60.
			rest.end.SetAngle(sweep - part.GetSweepAngle());
		}
		end = q;
		rest.start = q;
	}
	const CadPoint& side = keepStartSide ? start : static_cast<const CadPoint&>(end);
	if (!kept.IsEqual2D(side, Tol))
		swap(*this, rest);
}

double PolyEdge::GetChordAngle() const
{
	return start.AngleTo(end);
}

double PolyEdge::GetElevationAngle() const
{
	return start.ElevationAngleTo(end);
}

// The tangent is square to the radius, ahead of it for a counterclockwise arc and behind it for a
// clockwise one. The result is not reduced to one turn, so compare it only after Reduce.
double PolyEdge::GetStartTangent() const
{
	if (!IsArc())
		return GetChordAngle();
	const CadArc arc = GetArc();
	return arc.GetStartAngle() + (arc.GetSweepAngle() >= 0.0 ? HalfPi : -HalfPi);
}

double PolyEdge::GetEndTangent() const
{
	if (!IsArc())
		return GetChordAngle();
	const CadArc arc = GetArc();
	return arc.GetEndAngle() + (arc.GetSweepAngle() >= 0.0 ? HalfPi : -HalfPi);
}

CadPoint PolyEdge::GetCentre() const
{
	return IsArc() ? GetArc().Centre() : GetLine().GetMidPoint();
}

CadPoint PolyEdge::GetMidPoint() const
{
	return IsArc() ? GetArc().GetMidPoint() : GetLine().GetMidPoint();
}

double PolyEdge::GetSegmentArea(bool isSigned) const
{
	return IsArc() ? GetArc().GetArea(true, isSigned) : 0.0;
}

namespace {

// Swapped end points describe the same edge when the angles are opposite (a straight edge is its own
// reverse).
bool SameReversedAngle(const PolyEdge& a, const PolyEdge& b, double tolerance)
{
	// Straight edges may still carry a tiny angle, which must not make them differ.
	if (!a.IsArc() && !b.IsArc())
		return true;
	return std::fabs(a.GetAngle() + b.GetAngle()) <= tolerance;
}

}  // namespace

bool PolyEdge::IsEqual(const PolyEdge& other, double tolerance) const
{
	if (start == other.start && end == other.end)
		return true;
	if (start == other.end && end == other.start)
		return SameReversedAngle(*this, other, tolerance);
	return false;
}

// The tolerance applies only to the angles of swapped edges; the points are compared with the
// fixed Tol.
bool PolyEdge::IsEqual2D(const PolyEdge& other, double tolerance) const
{
	if (start.IsEqual2D(other.start, Tol) && end.IsEqual2D(other.end, Tol))
		return true;
	if (start.IsEqual2D(other.end, Tol) && end.IsEqual2D(other.start, Tol))
		return SameReversedAngle(*this, other, tolerance);
	return false;
}

double PolyEdge::GetChordLength() const
{
	return start.Distance(end);
}

double PolyEdge::GetChordLength2D() const
{
	return start.Distance2D(end);
}

CadPoint PolyEdge::ProjectPoint(const CadPoint& point, double tolerance) const
{
	return IsArc() ? GetArc().ProjectPoint(point, tolerance) : GetLine().ProjectPoint(point, tolerance);
}

CadPoint PolyEdge::ClosestPoint(const CadPoint& point, double tolerance) const
{
	return IsArc() ? GetArc().ClosestPoint(point, tolerance) : GetLine().ClosestPoint(point, tolerance);
}

// The result may lie beyond the ends of the edge, which MoveStart relies on to extend it.
CadPoint PolyEdge::ProjectPoint2D(const CadPoint& point, double tolerance) const
{
	return IsArc() ? GetArc().ProjectPoint2D(point, tolerance) : GetLine().ProjectPoint2D(point, tolerance);
}

CadPoint PolyEdge::ClosestPoint2D(const CadPoint& point, double tolerance) const
{
	return IsArc() ? GetArc().ClosestPoint2D(point, tolerance) : GetLine().ClosestPoint2D(point, tolerance);
}

Int32 PolyEdge::Intersect(const PolyEdge& other, IntersectList& list, double tolerance) const
{
	if (IsArc()) {
		const CadArc arc = GetArc();
		return other.IsArc() ? arc.IntersectArc(other.GetArc(), list, tolerance)
							 : arc.IntersectLine(other.GetLine(), list, tolerance);
	}
	if (other.IsArc()) {
		// The arc has to be asked, so the two edges change roles. The list is switched to reversed
		// order for that call and must be switched back, or later results put into it would be
		// reversed too.
		list.ToggleReverse();
		const Int32 count = other.GetArc().IntersectLine(GetLine(), list, tolerance);
		list.ToggleReverse();
		return count;
	}
	return GetLine().Intersect(other.GetLine(), list, tolerance) ? 1 : 0;
}

Int32 PolyEdge::Intersect2D(const PolyEdge& other, IntersectList& list, double tolerance) const
{
	if (IsArc()) {
		const CadArc arc = GetArc();
		return other.IsArc() ? arc.IntersectArc2D(other.GetArc(), list, tolerance)
							 : arc.IntersectLine2D(other.GetLine(), list, tolerance);
	}
	if (other.IsArc()) {
		list.ToggleReverse();
		const Int32 count = other.GetArc().IntersectLine2D(GetLine(), list, tolerance);
		list.ToggleReverse();
		return count;
	}
	return GetLine().Intersect2D(other.GetLine(), list, tolerance) ? 1 : 0;
}

UInt32 PolyEdge::ClassifyPoint(const CadPoint& point, double tolerance) const
{
	return IsArc() ? GetArc().ClassifyPoint(point, tolerance) : GetLine().ClassifyPoint(point, tolerance);
}

UInt32 PolyEdge::ClassifyPoint2D(const CadPoint& point, double tolerance) const
{
	return IsArc() ? GetArc().ClassifyPoint2D(point, tolerance) : GetLine().ClassifyPoint2D(point, tolerance);
}

bool PolyEdge::IsParallel(const PolyEdge& other, double tolerance) const
{
	if (IsArc() && other.IsArc())
		return GetArc().IsParallel(other.GetArc(), tolerance);
	// If only one of the edges is an arc, its chord stands in for it.
	return GetLine().IsParallel(other.GetLine(), tolerance);
}

bool PolyEdge::IsParallel2D(const PolyEdge& other, double tolerance) const
{
	if (IsArc() && other.IsArc())
		return GetArc().IsParallel2D(other.GetArc(), tolerance);
	return GetLine().IsParallel2D(other.GetLine(), tolerance);
}

bool PolyEdge::ContainsPoint(const CadPoint& point, double tolerance) const
{
	return IsOnSegmentCode(ClassifyPoint(point, tolerance));
}

bool PolyEdge::ContainsPoint2D(const CadPoint& point, double tolerance) const
{
	return IsOnSegmentCode(ClassifyPoint2D(point, tolerance));
}

bool PolyEdge::IsCollinear(const PolyEdge& other, double tolerance) const
{
	// Once the edges are parallel, testing one point of the other edge against this carrier is
	// enough.
	return IsParallel(other, tolerance) &&
		   ProjectPoint(other.start, tolerance).Distance(other.start) <= tolerance;
}

bool PolyEdge::IsCollinear2D(const PolyEdge& other, double tolerance) const
{
	return IsParallel2D(other, tolerance) &&
		   ProjectPoint2D(other.start, tolerance).Distance2D(other.start) <= tolerance;
}

bool PolyEdge::IsSmoothContinuation(const PolyEdge& previous, double, double tolerance) const
{
	if (!start.IsEqual2D(previous.end, Tol))
		return false;
	const double arriving = Reduce(previous.GetEndTangent());
	const double leaving = Reduce(GetStartTangent());
	const double difference = std::fabs(arriving - leaving);
	// Directions on either side of zero are close as well: 359 and 1 degrees differ by 358, and
	// 360 - 358 leaves 2.
	return difference <= tolerance || TwoPi - difference <= tolerance;
}

void PolyEdge::MovePolar(double distance, double angle)
{
	start.OffsetPolar(distance, angle);
	end.OffsetPolar(distance, angle);
}

void PolyEdge::MoveSpherical(double distance, double angle, double elevation)
{
	start.OffsetPolar(distance, angle, elevation);
	end.OffsetPolar(distance, angle, elevation);
}

void PolyEdge::Reverse()
{
	// The start is overwritten next, so its old value must be saved. SetCoordinates then leaves
	// the angle in place for the negation.
	const CadPoint oldStart(start);
	start = static_cast<const CadPoint&>(end);
	end.SetCoordinates(oldStart);
	end.SetAngle(-end.GetAngle());
}

void swap(PolyEdge& a, PolyEdge& b)
{
	PolyEdge copy(a);
	a = b;
	b = copy;
}

}  // namespace morvanix
