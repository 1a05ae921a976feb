// An infinite directed line in plan, held as a·x + b·y + c = 0. z never takes part.
#pragma once

#include <cmath>
#include <memory>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/basics/PositionCodes.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class InterPoint;
class Line;

// The direction is (-b, a), so the normal (a, b) points to its right. Built from a direction (dx, dy)
// the smaller of |a| and |b| is 1 (a vertical or horizontal equation has the one coefficient ±1);
// IsPerpendicular compares coefficients directly and relies on that scale.
// ClassifyPoint answers Side:: codes: 1 left, 4 on, 16 right, 0 for a degenerate equation.
class LinearEquation : public GS::HostAllocated {
public:
	// The x axis directed towards +x.
	LinearEquation() : a(0.0), b(-1.0), c(0.0) {}
	LinearEquation(double angle, const CadPoint& point);
	LinearEquation(const CadPoint& point, double dx, double dy);
	LinearEquation(const LinearEquation& other) = default;
	LinearEquation& operator=(const LinearEquation& other) = default;
	virtual ~LinearEquation() = default;

	// Through p1 towards p2; none when they are within 1e-5 of each other on both plan axes.
	static std::unique_ptr<LinearEquation> FromPoints(const CadPoint& p1, const CadPoint& p2);
	// From the origin towards the point.
	static std::unique_ptr<LinearEquation> FromPoint(const CadPoint& point);
	static std::unique_ptr<LinearEquation> FromLine(const Line& line);
	// The same as FromPoints into a value; false (the value untouched) where FromPoints gives none.
	static bool Make(const CadPoint& p1, const CadPoint& p2, LinearEquation& out);

	// The same line, the opposite direction.
	std::unique_ptr<LinearEquation> Negated() const;
	// Through the point, the direction turned a quarter clockwise.
	std::unique_ptr<LinearEquation> Perpendicular(const CadPoint& point) const;
	LinearEquation PerpendicularAt(const CadPoint& point) const;
	// Through the point, the same direction.
	std::unique_ptr<LinearEquation> Parallel(const CadPoint& point) const;
	// The crossing (z = 0, both codes 0); none when the equations are parallel within the tolerance.
	std::unique_ptr<InterPoint> Intersect(const LinearEquation& other, double tolerance) const;
	// The crossing into out (z = 0); false, out untouched, where Intersect gives none.
	bool IntersectAt(const LinearEquation& other, double tolerance, CadPoint& out) const;

	bool operator==(const LinearEquation& other) const;
	bool operator!=(const LinearEquation& other) const { return !(*this == other); }

	void Set(const CadPoint& point, double dx, double dy);
	bool SolveX(double y, double& x) const;
	bool SolveY(double x, double& y) const;
	bool IsParallel(const LinearEquation& other, double tolerance) const;
	// -a / b, the quotient IsParallel compares (no number or infinite for a vertical equation).
	double GetSlope() const { return -a / b; }
	// IsParallel and IntersectAt with each equation's GetSlope made beforehand: the same answers, for
	// an equation that is crossed with many others.
	bool IsParallel(const LinearEquation& other, double slope, double otherSlope, double tolerance) const;
	bool IntersectAt(const LinearEquation& other, double slope, double otherSlope, double tolerance,
					 CadPoint& out) const;
	bool IsPerpendicular(const LinearEquation& other, double tolerance) const;
	// The direction angle; [0, 2*pi) except that an angle just below 0 (down to -1e-5) stays as it is.
	double GetAngle() const;
	bool IsAngleLess(const LinearEquation& other) const;
	// other.GetAngle() - GetAngle() folded into [0, 2*pi).
	double AngleTo(const LinearEquation& other) const;
	// The foot of the perpendicular (z = 0); the point itself when it cannot be found.
	CadPoint ClosestPoint(const CadPoint& point) const;
	// Plan distance to the foot; never negative.
	double Distance(const CadPoint& point) const;
	UInt32 ClassifyPoint(const CadPoint& point, double tolerance) const;
	// Measured along x (or y for a horizontal equation), not perpendicular to the line.
	bool Contains(const CadPoint& point) const;

	double GetA() const { return a; }
	double GetB() const { return b; }
	double GetC() const { return c; }

private:
	LinearEquation(double a, double b, double c) : a(a), b(b), c(c) {}
	// IntersectAt's steps after the parallel test.
	bool Solve(const LinearEquation& other, CadPoint& out) const;

	double a;
	double b;
	double c;
};

// Defined here so that the hot loops that build and cross equations for every pair of edges keep the
// coefficients in registers; the operations are the same wherever they are compiled.
inline bool LinearEquation::Make(const CadPoint& p1, const CadPoint& p2, LinearEquation& out)
{
	const double dx = p2.GetX() - p1.GetX();
	const double dy = p2.GetY() - p1.GetY();
	if (std::fabs(dx) <= GeometryTolerance && std::fabs(dy) <= GeometryTolerance)
		return false;
	out.Set(p1, dx, dy);
	return true;
}

inline void LinearEquation::Set(const CadPoint& point, double dx, double dy)
{
	if (std::fabs(dx) <= GeometryTolerance) {
		const double s = dy > 0.0 ? 1.0 : -1.0;
		a = s;
		b = 0.0;
		c = -point.GetX() * s;
	} else if (std::fabs(dy) <= GeometryTolerance) {
		const double s = dx > 0.0 ? 1.0 : -1.0;
		a = 0.0;
		b = -s;
		c = point.GetY() * s;
	} else {
		// std::fmax of the two magnitudes, without the library call: the larger, or the one that is a
		// number.
		const double u = std::fabs(1.0 / dy), v = std::fabs(1.0 / dx);
		const double k = u >= v || std::isnan(v) ? u : v;
		a = dy * k;
		b = -dx * k;
		c = -point.GetX() * a - point.GetY() * b;
	}
}

inline bool LinearEquation::IsParallel(const LinearEquation& other, double tolerance) const
{
	const double b0 = std::fabs(b), b1 = std::fabs(other.b);
	if (b0 > tolerance && b1 >= tolerance)
		return std::fabs(-a / b - -other.a / other.b) <= tolerance;
	return b0 <= tolerance && b1 <= tolerance;
}

inline bool LinearEquation::Solve(const LinearEquation& other, CadPoint& out) const
{
	const double denominator = b * other.a - other.b * a;
	if (denominator == 0.0)
		return false;
	const double y = (other.c * a - c * other.a) / denominator;
	// Solve through the coefficient that is not (nearly) zero; when the other one is exactly zero
	// the denominator above guarantees that this one is not.
	double x;
	if (std::fabs(a) > GeometryTolerance || other.a == 0.0)
		x = (-y * b - c) / a;
	else
		x = (-y * other.b - other.c) / other.a;
	if (!std::isfinite(x) || !std::isfinite(y))
		return false;
	out = CadPoint(x, y, 0.0);
	return true;
}

inline bool LinearEquation::IntersectAt(const LinearEquation& other, double tolerance, CadPoint& out) const
{
	if (IsParallel(other, tolerance))
		return false;
	return Solve(other, out);
}

inline bool LinearEquation::IsParallel(const LinearEquation& other, double slope, double otherSlope,
									   double tolerance) const
{
	const double b0 = std::fabs(b), b1 = std::fabs(other.b);
	if (b0 > tolerance && b1 >= tolerance)
		return std::fabs(slope - otherSlope) <= tolerance;
	return b0 <= tolerance && b1 <= tolerance;
}

inline bool LinearEquation::IntersectAt(const LinearEquation& other, double slope, double otherSlope,
										double tolerance, CadPoint& out) const
{
	if (IsParallel(other, slope, otherSlope, tolerance))
		return false;
	return Solve(other, out);
}

}  // namespace morvanix
