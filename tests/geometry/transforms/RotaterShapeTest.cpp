/*
 * Checks that rotating or levelling a whole shape agrees with moving its points one by one. Lines,
 * edges and planes are compared with known quarter turns, while arcs are sampled along their
 * sweep, because their start angle may change when their axis does. Rotate and Level change the
 * shape in place, so the tests copy a shape or save its points first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/shapes/Plane.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/transforms/Rotater.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace rotater_shape_test {

using testing::Near;

TEST(RotaterShapes, TwoPointShapesTurnBothPoints)
{
	const ZRotater quarter(HalfPi, 1e-5);
	Line line(CadPoint(1, 0, 2), CadPoint(2, 0, 2));
	quarter.Rotate(line);
	EXPECT_TRUE(Near(line.Start(), CadPoint(0, 1, 2), 1e-15));
	EXPECT_TRUE(Near(line.End(), CadPoint(0, 2, 2), 1e-15));

	// The edge's angle and the end point's vertex id are not coordinates and have to survive the
	// turn unchanged.
	PolyEdge edge(CadPoint(1, 0, 0), PolyPoint(CadPoint(2, 0, 0), 0.5, 11));
	quarter.Rotate(edge);
	EXPECT_TRUE(Near(edge.Start(), CadPoint(0, 1, 0), 1e-15));
	EXPECT_TRUE(Near(edge.End(), CadPoint(0, 2, 0), 1e-15));
	EXPECT_EQ(edge.GetAngle(), 0.5);
	EXPECT_EQ(edge.End().GetVertexId(), 11);

	Plane plane(CadPoint(0, 0, 3), Vector3(1, 0, 0));
	const XRotater aboutX(HalfPi, 1e-5);
	aboutX.Rotate(plane);
	// A turn about x leaves a normal along x as it is; the quarter turn about y that follows takes
	// it to -z.
	EXPECT_TRUE(Near(plane.GetNormal(), Vector3(1, 0, 0), 1e-15));
	YRotater aboutY(HalfPi, 1e-5);
	aboutY.Rotate(plane);
	EXPECT_TRUE(Near(plane.GetNormal(), Vector3(0, 0, -1), 1e-15));
}

TEST(RotaterShapes, InactiveRotaterChangesNothing)
{
	// The angle equals the tolerance, and a rotater is active only above it, so this is the
	// largest positive angle that still does nothing.
	const ZRotater idle(1e-5, 1e-5);
	Line line(CadPoint(1, 0, 2), CadPoint(2, 0, 2));
	idle.Rotate(line);
	EXPECT_TRUE(Near(line.End(), CadPoint(2, 0, 2), 0.0));
	Plane plane(CadPoint(0, 0, 3), Vector3(1, 0, 0));
	idle.Rotate(plane);
	EXPECT_TRUE(Near(plane.GetNormal(), Vector3(1, 0, 0), 0.0));
	// The constructor takes the sweep (1.0) before the start angle (0.5), as the checks below
	// confirm.
	CadArc arc(CadPoint(1, 1, 0), 2.0, 1.0, 0.5, Vector3(0, 0, 1));
	idle.Rotate(arc);
	EXPECT_EQ(arc.GetStartAngle(), 0.5);
	EXPECT_EQ(arc.GetSweepAngle(), 1.0);
	EXPECT_TRUE(Near(arc.Centre(), CadPoint(1, 1, 0), 0.0));
}

// Runs every arc through a rotater about each axis. Negative sweeps, full circles and sweeps
// beyond a turn are included because reducing an angle to one turn would lose them: a sweep of 3
// Pi must not shrink to Pi.
TEST(RotaterShapes, ArcsTurnWithTheirPoints)
{
	const std::unique_ptr<Rotater> rotaters[] = {
		std::unique_ptr<Rotater>(new ZRotater(0.8, 1e-5)),
		std::unique_ptr<Rotater>(new XRotater(-1.1, 1e-5)),
		std::unique_ptr<Rotater>(new YRotater(2.5, 1e-5)),
	};
	const CadArc arcs[] = {
		CadArc(CadPoint(1, 2, 3), 2.0, 1.2, 0.3, Vector3(0, 0, 1)),
		CadArc(CadPoint(1, 2, 3), 2.0, -4.0, 5.0, Vector3(0, 0, 1)),
		// Full circles stay full.
		CadArc(CadPoint(1, 2, 3), 2.0, TwoPi, 0.3, Vector3(0, 0, 1)),
		CadArc(CadPoint(-1, 0, 1), 0.5, -TwoPi, 2.0, Vector3(0, 0, 1)),
		// Spans beyond a turn keep their sweep.
		CadArc(CadPoint(1, 2, 3), 2.0, 3.0 * Pi, 0.3, Vector3(0, 0, 1)),
		CadArc(CadPoint(-1, 0, 1), 0.5, -2.5 * Pi, 2.0, Vector3(0, 0, 1)),
	};
	for (const auto& rotater : rotaters) {
		for (const CadArc& arc : arcs) {
			CadArc turned = arc;
			rotater->Rotate(turned);
			CadPoint centre = arc.Centre();
			rotater->Rotate(centre);
			EXPECT_TRUE(Near(turned.Centre(), centre, 1e-9));
			EXPECT_NEAR(turned.GetRadius(), arc.GetRadius(), 1e-9);
			// Only the size of the sweep is compared, since an arc can also be described with its
			// axis and sweep both reversed. The sampled points below would reveal a wrong
			// direction.
			EXPECT_NEAR(std::fabs(turned.GetSweepAngle()), std::fabs(arc.GetSweepAngle()), 1e-9);
			for (double f : {0.0, 0.25, 0.5, 1.0}) {
				// Points are matched by their fraction of the sweep, not by angle, as the start
				// angle may differ after the turn. For start 5 and sweep -4, f = 0.25 is the angle
				// 4. On a full circle both ends coincide, so the fractions between are what show
				// the direction.
				CadPoint expected = arc.GetPointAt(arc.GetStartAngle() + f * arc.GetSweepAngle());
				rotater->Rotate(expected);
				EXPECT_TRUE(Near(turned.GetPointAt(turned.GetStartAngle() + f * turned.GetSweepAngle()), expected,
								 1e-9))
					<< rotater->GetAxis() << " " << arc.GetSweepAngle() << " " << f;
			}
		}
	}
}

TEST(LevellerShapes, LevelledArcLiesFlat)
{
	const Vector3 axis = Vector3(1, -2, 2).GetUnit();
	CadArc arc(CadPoint(1, 2, 3), 2.0, 1.0, 0.4, axis);
	// Taken before Level changes the arc, to be levelled separately as the reference.
	const CadPoint start = arc.GetStartPoint();
	const Leveller leveller(axis, 0.0, 1e-5);
	leveller.Level(arc);
	EXPECT_TRUE(Near(arc.Axis(), Vector3(0, 0, 1), 1e-12));
	CadPoint centre(1, 2, 3);
	leveller.Level(centre);
	EXPECT_TRUE(Near(arc.Centre(), centre, 1e-12));
	// The angles were measured in this frame: the start point is the levelled start point.
	CadPoint levelledStart = start;
	// Equal centres and axes alone would not fix the start angle; comparing the start points does.
	leveller.Level(levelledStart);
	EXPECT_TRUE(Near(arc.GetStartPoint(), levelledStart, 1e-9));
}

}  // namespace rotater_shape_test
}  // namespace
}  // namespace morvanix
