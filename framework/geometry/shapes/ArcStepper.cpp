#include "framework/geometry/shapes/ArcStepper.h"

#include <cmath>

#include "framework/geometry/basics/GeometryConstants.h"

namespace morvanix {

namespace {

// Step positions are 32-bit; angles that would need more steps than this are not stepped.
constexpr double MaxSteps = 1073741824.0;

// The whole steps at or below the value. For the non-negative angles this is trunc; the end angle of a
// clockwise arc that crosses the +x direction is negative, where trunc would skip the step nearest to it
// and leave a chord of up to two steps.
Int32 Steps(double value)
{
	return static_cast<Int32>(std::floor(value));
}

}  // namespace

ArcStepper::ArcStepper(const CadPoint& start, const PolyPoint& end, bool includeStart, bool includeEnd,
					   double chordDeviation)
	: CadArc(start, end), step(0.0), current(0), first(0), last(0)
{
	SetUp(includeStart, includeEnd, chordDeviation);
}

void ArcStepper::SetUp(bool includeStart, bool includeEnd, double chordDeviation)
{
	const double r = radius;
	const double d = chordDeviation;
	// A deviation of 0 or less would give a zero (or no) step.
	if (IsValid(GeometryTolerance) == 0.0 || !(d > 0.0) || !(r - 2.0 * d > GeometryTolerance))
		return;

	const double theta0 = 2.0 * std::acos(r / (r + d));
	if (!(theta0 > 0.0) || !(TwoPi / theta0 < MaxSteps))
		return;
	const double n = std::trunc(TwoPi / theta0);
	const double theta = std::fabs(std::fmod(TwoPi, theta0)) > GeometryTolerance ? TwoPi / (n + 1.0) : theta0;

	const double startA = startAngle;
	const double endA = startAngle + sweep;
	const bool reversed = sweep < 0.0;
	double a0 = reversed ? endA : startA;
	double a1 = reversed ? startA : endA;
	const bool lowFlag = reversed ? includeEnd : includeStart;
	const bool highFlag = reversed ? includeStart : includeEnd;
	if (a1 < a0)
		a1 += TwoPi;
	if (!(std::fabs(a0 / theta) < MaxSteps) || !(std::fabs(a1 / theta) < MaxSteps))
		return;

	Int32 lo = Steps(a0 / theta);
	if (!lowFlag) {
		lo += 1;
		a0 = lo * theta;
	}
	const bool a1Multiple = std::fabs(std::fmod(a1, theta)) <= GeometryTolerance;
	Int32 hi = Steps(a1 / theta);
	if (highFlag) {
		if (!a1Multiple)
			hi += 1;
	} else {
		if (a1Multiple)
			hi -= 1;
		a1 = hi * theta;
	}
	if (a0 > a1)
		a0 = a1;
	if (hi < lo)
		hi = lo;

	step = theta;
	if (!reversed) {
		first = lo;
		last = hi;
		startAngle = a0;
		sweep = a1 - a0;
	} else {
		first = hi;
		last = lo;
		startAngle = a1;
		sweep = a0 - a1;
	}
}

ArcStepper& ArcStepper::operator++()
{
	const Int32 end = last - first;
	if (current != end)
		current += last >= first ? 1 : -1;
	return *this;
}

ArcStepper ArcStepper::operator++(int)
{
	ArcStepper before(*this);
	++*this;
	return before;
}

CadPoint ArcStepper::operator*() const
{
	double angle;
	if (current == last - first)
		angle = startAngle + sweep;
	else if (current == 0)
		angle = startAngle;
	else
		angle = (current + first) * step;
	CadPoint point(centre);
	point.OffsetPolar(radius, angle);
	return point;
}

}  // namespace morvanix
