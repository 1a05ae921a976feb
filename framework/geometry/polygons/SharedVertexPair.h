// Two straight edges that share a vertex and meet there at a clear angle: what the line test keeps of
// them follows from which ends they share, without building frames or solving equations.
#pragma once

#include <algorithm>
#include <cmath>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/transforms/Rotater.h"

namespace morvanix {

class SharedVertexPair {
public:
	// The number of points Line(ts, te).Intersect(Line(ps, pe), list, 1e-5) leaves in a list that keeps
	// what lies within or at the end of the first line and anywhere on the second: 1 when the first
	// ends exactly where the second starts, 0 when it starts exactly where the second ends; -1 when it
	// cannot be told this way (other heights, no exactly shared end, an edge within two tolerances of
	// an axis, lines nearly parallel, coordinates too large for the angle between them). Holds while
	// FramesAllow does for the levellers that test turns flat pairs with.
	static int Entries(const CadPoint& ts, const CadPoint& te, const CadPoint& ps, const CadPoint& pe);
	// Whether the edges a -> v and v -> c, at one height, meet at v clearly enough for Entries to answer
	// for them (either way round): the one condition behind both answers, so a caller that knows the
	// shared vertex may settle the pair in both directions with one call.
	static bool Clear(const CadPoint& a, const CadPoint& v, const CadPoint& c);

	// The test levels a pair at one height by `up` (normal +z) or `down` (normal -z): the shortcut
	// relies on the first leaving points as they are and the second being a half turn about y.
	static bool FramesAllow(const Leveller& up, const Leveller& down)
	{
		const auto idle = [](const Rotater& r) { return !r.IsActive(); };
		const Rotater& half = down.GetYRotater();
		return idle(up.GetXRotater()) && idle(up.GetYRotater()) && idle(up.GetZRotater()) &&
			   idle(down.GetXRotater()) && idle(down.GetZRotater()) && half.IsActive() &&
			   half.GetCosine() == -1.0 && std::fabs(half.GetSine()) <= 1e-15;
	}
};

// Why the answer is settled. Each edge's equation passes within about ten rounding units (u = 2^-53)
// of the coordinate scale S at both its ends, and the solve adds about as much again, so the crossing
// lies within about 60 u S R / sin(angle) of the shared vertex on either axis, R being the larger
// ratio of an edge's longer side to its shorter one; the half turn moves coordinates by far less than
// the other ends' two tolerances. Asking that bound to stay under a quarter tolerance with a
// hundredfold margin puts the crossing within the tolerance of the shared vertex and more than a
// tolerance from both far ends in either frame, so the end tests decide both classifications; slopes
// apart by more than two tolerances, with a wide margin for their rounding in either frame, keep
// the parallel test from answering. The products below are those bounds with the divisions cleared.
inline bool SharedVertexPair::Clear(const CadPoint& a, const CadPoint& v, const CadPoint& c)
{
	const double ax = a.CadPoint::GetX(), ay = a.CadPoint::GetY(), z = a.CadPoint::GetZ();
	const double vx = v.CadPoint::GetX(), vy = v.CadPoint::GetY();
	const double cx = c.CadPoint::GetX(), cy = c.CadPoint::GetY();
	if (v.CadPoint::GetZ() != z || c.CadPoint::GetZ() != z)
		return false;
	constexpr double Tol = GeometryTolerance;
	const double dx1 = vx - ax, dy1 = vy - ay;
	const double dx2 = cx - vx, dy2 = cy - vy;
	const double ax1 = std::fabs(dx1), ay1 = std::fabs(dy1), ax2 = std::fabs(dx2), ay2 = std::fabs(dy2);
	if (!(ax1 > 2.0 * Tol && ay1 > 2.0 * Tol && ax2 > 2.0 * Tol && ay2 > 2.0 * Tol))
		return false;
	const double scale =
		std::max(std::max(std::fabs(ax) + std::fabs(ay), std::fabs(vx) + std::fabs(vy)), std::fabs(cx) + std::fabs(cy)) +
		std::fabs(z);
	const double cross = std::fabs(dx1 * dy2 - dy1 * dx2);
	const double long1 = std::max(ax1, ay1), short1 = std::min(ax1, ay1);
	const double long2 = std::max(ax2, ay2), short2 = std::min(ax2, ay2);
	const double spans = (ax1 + ay1) * (ax2 + ay2);
	// 100 x 60 u S R |d1| |d2| / |cross| <= Tol / 4, with |d| <= |dx| + |dy|: 24000 u / Tol, rounded up.
	constexpr double Crossing = 3e-7;
	if (!(Crossing * scale * long1 * spans <= cross * short1 && Crossing * scale * long2 * spans <= cross * short2))
		return false;
	// |dy1/dx1 - dy2/dx2| > 2 Tol + 2000 u (|dy1/dx1| + |dy2/dx2|) (1 + S / shortest side).
	constexpr double Slope = 2.5e-13;
	const double shortest = std::min(short1, short2);
	return cross * shortest > 2.0 * Tol * ax1 * ax2 * shortest + Slope * (ay1 * ax2 + ay2 * ax1) * (shortest + scale);
}

inline int SharedVertexPair::Entries(const CadPoint& ts, const CadPoint& te, const CadPoint& ps, const CadPoint& pe)
{
	const double z = ts.CadPoint::GetZ();
	if (te.CadPoint::GetZ() != z || ps.CadPoint::GetZ() != z || pe.CadPoint::GetZ() != z)
		return -1;
	if (te.CadPoint::GetX() == ps.CadPoint::GetX() && te.CadPoint::GetY() == ps.CadPoint::GetY())
		return Clear(ts, te, pe) ? 1 : -1;
	if (ts.CadPoint::GetX() == pe.CadPoint::GetX() && ts.CadPoint::GetY() == pe.CadPoint::GetY())
		return Clear(ps, pe, te) ? 0 : -1;
	return -1;
}

}  // namespace morvanix
