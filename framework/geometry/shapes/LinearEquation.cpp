/*
 * Treats a plan line as a*x + b*y + c = 0 with direction (-b, a), which gives it an angle and two
 * sides. ClosestPoint and Distance intersect the line with its perpendicular through the point,
 * and ClassifyPoint builds on Distance. Factories that go through Make answer null when it fails,
 * so callers must test the result.
 */
#include "framework/geometry/shapes/LinearEquation.h"

#include <cmath>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/InterPoint.h"
#include "framework/geometry/shapes/Line.h"

namespace morvanix {

LinearEquation::LinearEquation(double angle, const CadPoint& point)
{
	Set(point, std::cos(angle), std::sin(angle));
}

LinearEquation::LinearEquation(const CadPoint& point, double dx, double dy)
{
	Set(point, dx, dy);
}

std::unique_ptr<LinearEquation> LinearEquation::FromPoints(const CadPoint& p1, const CadPoint& p2)
{
	LinearEquation equation;
	if (!Make(p1, p2, equation))
		return nullptr;
	return std::unique_ptr<LinearEquation>(new LinearEquation(equation));
}

std::unique_ptr<LinearEquation> LinearEquation::FromPoint(const CadPoint& point)
{
	return FromPoints(CadPoint(), point);
}

std::unique_ptr<LinearEquation> LinearEquation::FromLine(const Line& line)
{
	return FromPoints(line.Start(), line.End());
}

std::unique_ptr<LinearEquation> LinearEquation::Negated() const
{
	return std::unique_ptr<LinearEquation>(new LinearEquation(-a, -b, -c));
}

LinearEquation LinearEquation::PerpendicularAt(const CadPoint& point) const
{
	// (b, -a) is square to (a, b), and the last coefficient makes the point satisfy the equation.
	// For the x axis (0, -1, 0) and the point (4, 3) this gives -x + 4 = 0, the line x = 4.
	const double pa = b, pb = -a;
	return LinearEquation(pa, pb, -(pa * point.GetX() + pb * point.GetY()));
}

std::unique_ptr<LinearEquation> LinearEquation::Perpendicular(const CadPoint& point) const
{
	return std::unique_ptr<LinearEquation>(new LinearEquation(PerpendicularAt(point)));
}

std::unique_ptr<LinearEquation> LinearEquation::Parallel(const CadPoint& point) const
{
	const double angle = GetAngle();
	return FromPoints(point, CadPoint(point.GetX() + std::cos(angle), point.GetY() + std::sin(angle), point.GetZ()));
}

std::unique_ptr<InterPoint> LinearEquation::Intersect(const LinearEquation& other, double tolerance) const
{
	CadPoint crossing;
	if (!IntersectAt(other, tolerance, crossing))
		return nullptr;
	return std::unique_ptr<InterPoint>(new InterPoint(crossing, 0, 0));
}

// Direction counts: (1, 0, -2) and (-1, 0, 2) both describe x = 2 but are unequal.
bool LinearEquation::operator==(const LinearEquation& other) const
{
	return std::fabs(a - other.a) <= GeometryTolerance && std::fabs(b - other.b) <= GeometryTolerance &&
		   std::fabs(c - other.c) <= GeometryTolerance;
}

bool LinearEquation::SolveX(double y, double& x) const
{
	if (std::fabs(a) <= GeometryTolerance)
		return false;
	x = (-b * y - c) / a;
	return true;
}

bool LinearEquation::SolveY(double x, double& y) const
{
	if (std::fabs(b) <= GeometryTolerance)
		return false;
	y = (-a * x - c) / b;
	return true;
}

bool LinearEquation::IsPerpendicular(const LinearEquation& other, double tolerance) const
{
	auto near = [tolerance](double u, double v) { return std::fabs(u - v) <= tolerance; };
	// Tries a quarter turn either way. Coefficients are compared unscaled, so both (a, b) pairs
	// need the same length to match.
	return (near(a, other.b) && near(b, -other.a)) || (near(a, -other.b) && near(b, other.a));
}

double LinearEquation::GetAngle() const
{
	if (std::fabs(b) <= GeometryTolerance)
		return a > 0.0 ? HalfPi : ThreeHalfPi;
	if (std::fabs(a) <= GeometryTolerance)
		return b < 0.0 ? 0.0 : Pi;
	// The arctangent covers only directions to the right; b > 0 means the line runs left and needs
	// half a turn more. Direction (-1, 1) has a = b = 1, so -pi/4 becomes 3*pi/4.
	const double t = std::atan(-a / b);
	if (b > 0.0)
		return t + Pi;
	if (t < -GeometryTolerance)
		return t + TwoPi;
	return t;
}

bool LinearEquation::IsAngleLess(const LinearEquation& other) const
{
	return GetAngle() < other.GetAngle();
}

double LinearEquation::AngleTo(const LinearEquation& other) const
{
	double angle = other.GetAngle() - GetAngle();
	if (angle < 0.0)
		angle += TwoPi;
	// A tiny negative difference rounds up to 2*pi, and GetAngle may answer just below 0.
	if (angle >= TwoPi)
		angle -= TwoPi;
	return angle < 0.0 ? 0.0 : angle;
}

CadPoint LinearEquation::ClosestPoint(const CadPoint& point) const
{
	CadPoint foot;
	// Without a crossing the point stands as its own foot, in line with the 0 that Distance
	// answers.
	if (!IntersectAt(PerpendicularAt(point), GeometryTolerance, foot))
		return point;
	return foot;
}

double LinearEquation::Distance(const CadPoint& point) const
{
	CadPoint foot;
	if (!IntersectAt(PerpendicularAt(point), GeometryTolerance, foot))
		return 0.0;
	return foot.Distance2D(point);
}

UInt32 LinearEquation::ClassifyPoint(const CadPoint& point, double tolerance) const
{
	// Tested before the distance, since Distance answers 0 when there is no crossing and that
	// would read as On.
	if (std::fabs(a) <= tolerance && std::fabs(b) <= tolerance)
		return Side::Degenerate;
	if (Distance(point) <= tolerance)
		return Side::On;
	// For the upward line x = 0, with a = 1 and b = c = 0, the point (3, 0) gives 3: Right.
	return a * point.GetX() + b * point.GetY() + c >= 0.0 ? Side::Right : Side::Left;
}

bool LinearEquation::Contains(const CadPoint& point) const
{
	// The offset is measured along x, or along y when a is too small to divide by, not square to
	// the line.
	if (std::fabs(a) > GeometryTolerance)
		return std::fabs(point.GetX() - (-b * point.GetY() - c) / a) <= GeometryTolerance;
	if (std::fabs(b) > GeometryTolerance)
		return std::fabs(point.GetY() - (-a * point.GetX() - c) / b) <= GeometryTolerance;
	return false;
}

}  // namespace morvanix
