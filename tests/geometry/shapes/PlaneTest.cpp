/*
 * Checks Plane, held as a normal and an offset, with points classified by the side the normal
 * points to. The Create factories return null when no usable normal exists and normalise the one
 * they get, whereas the direct constructor and SetNormal keep the length given. The tests go from
 * building and measuring to intersections, heights, transforms and box cuts, and end with seeded
 * random three-point planes. Several expected values depend on the sign and length of the normal,
 * so those matter when changing one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/InterPoint.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/transforms/Matrix4x4.h"
#include "framework/geometry/shapes/Plane.h"
#include "framework/geometry/basics/Vector3.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace plane_test {

using testing::Near;

TEST(Plane, FromAPointAndANormalClassifiesAndMeasures)
{
	// Create shortens the normal (0, 0, 2) to unit length, so the offset is a true distance along
	// it: 5, not 10.
	const std::unique_ptr<Plane> plane = Plane::Create(CadPoint(0, 0, 5), Vector3(0, 0, 2));
	ASSERT_TRUE(plane);
	EXPECT_TRUE(Near(plane->GetNormal(), Vector3(0, 0, 1), 0.0));
	EXPECT_DOUBLE_EQ(plane->GetOffset(), 5.0);
	EXPECT_EQ(plane->ClassifyPoint(CadPoint(1, 1, 5.000001), 1e-5), Side::On);
	EXPECT_EQ(plane->ClassifyPoint(CadPoint(0, 0, 6), 1e-5), Side::Positive);
	EXPECT_EQ(plane->ClassifyPoint(CadPoint(0, 0, 4), 1e-5), Side::Negative);
	// Distance is signed: z = 2 lies 3 below the plane, against the normal, so the result is -3.
	EXPECT_DOUBLE_EQ(plane->Distance(CadPoint(0, 0, 2)), -3.0);
	EXPECT_TRUE(Near(plane->ProjectPoint(CadPoint(3, 4, -1)), CadPoint(3, 4, 5), 1e-12));

	// A normal of length 1e-6 is too short to give a direction, just like the zero vector in the
	// next case, and null comes back.
	EXPECT_FALSE(Plane::Create(CadPoint(1, 2, 3), Vector3(0, 1e-6, 0)));
	EXPECT_FALSE(Plane::Create(7.0, Vector3()));
	// The offset counts along the unit normal, so -2 with (3, 0, 0) means x = -2 and not x = -2/3.
	const std::unique_ptr<Plane> byOffset = Plane::Create(-2.0, Vector3(3, 0, 0));
	ASSERT_TRUE(byOffset);
	EXPECT_EQ(byOffset->ClassifyPoint(CadPoint(-2, 9, 9), 1e-9), Side::On);

	// The constructor from a normal alone keeps it as it is, or falls back to z.
	EXPECT_TRUE(Near(Plane(Vector3(0, 0, 3)).GetNormal(), Vector3(0, 0, 3), 0.0));
	EXPECT_TRUE(Near(Plane(Vector3(0, 5e-6, 0)).GetNormal(), Vector3(0, 0, 1), 0.0));
	// The stored normal has length 3, yet the distance is 2 and not the raw product 6, so the
	// length must be divided out.
	EXPECT_DOUBLE_EQ(Plane(Vector3(0, 0, 3)).Distance(CadPoint(0, 0, 2)), 2.0);
	Plane changed;
	// A too short normal leaves z in place, while the (0, 2, 0) set afterwards is stored without
	// being normalised.
	changed.SetNormal(Vector3(1e-6, 0, 0));
	EXPECT_TRUE(Near(changed.GetNormal(), Vector3(0, 0, 1), 0.0));
	changed.SetNormal(Vector3(0, 2, 0));
	EXPECT_TRUE(Near(changed.GetNormal(), Vector3(0, 2, 0), 0.0));
}

TEST(Plane, FromThreePoints)
{
	// Points on one line, or two equal points as in the next case, give a zero cross product and
	// therefore no plane.
	EXPECT_FALSE(Plane::Create(CadPoint(0, 0, 0), CadPoint(1, 1, 1), CadPoint(3, 3, 3)));
	EXPECT_FALSE(Plane::Create(CadPoint(1, 0, 0), CadPoint(1, 0, 0), CadPoint(0, 1, 0)));
	const std::unique_ptr<Plane> plane = Plane::Create(CadPoint(1, 0, 0), CadPoint(0, 0, 0), CadPoint(0, 1, 0));
	ASSERT_TRUE(plane);
	// (p1 - p2) x (p3 - p2) = x cross y.
	EXPECT_TRUE(Near(plane->GetNormal(), Vector3(0, 0, 1), 1e-15));
	// Opposite normals still count as parallel, and the distance between the planes plays no part.
	EXPECT_TRUE(plane->IsParallel(Plane(CadPoint(0, 0, 9), Vector3(0, 0, -1)), 1e-9));
	EXPECT_FALSE(plane->IsParallel(Plane(CadPoint(0, 0, 9), Vector3(0, 1, 1)), 1e-9));
}

TEST(Plane, IntersectionsWithLinesAndPlanes)
{
	const Plane five(CadPoint(0, 0, 5), Vector3(0, 0, 1));
	// A line in a plane parallel to this one.
	EXPECT_FALSE(five.IntersectLine(Line(CadPoint(0, 0, 1), CadPoint(3, 4, 1)), 1e-5));
	// A zero-length line has no direction, so it is refused in the same way as a parallel one.
	EXPECT_FALSE(five.IntersectLine(Line(CadPoint(0, 0, 1), CadPoint(0, 0, 1)), 1e-5));
	// The crossing lies on the infinite line, beyond the line's end.
	const std::unique_ptr<InterPoint> beyond = five.IntersectLine(Line(CadPoint(0, 0, 0), CadPoint(0, 0, 1)), 1e-5);
	ASSERT_TRUE(beyond);
	EXPECT_TRUE(Near(*beyond, CadPoint(0, 0, 5), 1e-12));
	EXPECT_EQ(beyond->GetPosition(0), 0u);

	// The default plane is z = 0. Its normal crossed with the wall's is z cross x = y, which is
	// why the edge runs from the origin to (0, 1, 0).
	const Plane ground;
	const Plane wall(CadPoint(), Vector3(1, 0, 0));
	const std::unique_ptr<Line> edge = ground.Intersect(wall);
	ASSERT_TRUE(edge);
	EXPECT_TRUE(Near(edge->Start(), CadPoint(0, 0, 0), 0.0));
	EXPECT_TRUE(Near(edge->End(), CadPoint(0, 1, 0), 0.0));
	EXPECT_FALSE(ground.Intersect(five));

	// Each axis choice gives a point on both planes.
	const Plane planes[] = {Plane(CadPoint(1, 2, 3), Vector3(0, 1, 2)), Plane(CadPoint(1, 2, 3), Vector3(2, 0, 1)),
							Plane(CadPoint(1, 2, 3), Vector3(1, 2, 0)), Plane(CadPoint(-4, 5, 1), Vector3(1, 1, 1))};
	// The cross products of the first three normals are (1, 4, -2), (-4, 2, -1) and (-2, 1, 4), so
	// the largest component falls on y, x and z in turn. A solver that always fixed the same axis
	// would not be exercised this way.
	for (const Plane& a : planes) {
		for (const Plane& b : planes) {
			const std::unique_ptr<Line> line = a.Intersect(b);
			// A plane paired with itself is parallel to itself, so there is no line to examine.
			if (&a == &b) {
				EXPECT_FALSE(line);
				continue;
			}
			ASSERT_TRUE(line);
			// Two points on both planes are enough to place the whole line on both.
			for (const CadPoint& p : {line->Start(), line->End()}) {
				EXPECT_NEAR(a.Distance(p), 0.0, 1e-12);
				EXPECT_NEAR(b.Distance(p), 0.0, 1e-12);
			}
		}
	}
}

TEST(Plane, HeightsAtPlanPositions)
{
	// The normal (0, -1, 1) through the origin means z = y, so y = 2 gives height 2 whatever z the
	// argument carries.
	const Plane slope(CadPoint(0, 0, 0), Vector3(0, -1, 1));
	EXPECT_NEAR(slope.GetZAt(CadPoint(3, 2, 0), 1e-5), 2.0, 1e-12);
	EXPECT_NEAR(slope.GetZAt(CadPoint(3, 2, 99), 1e-5), 2.0, 1e-12);
	const Plane vertical(CadPoint(0, 0, 0), Vector3(1, 1, 0));
	// A vertical plane has no single height at a plan position, so the point's own z, 7, is handed
	// back.
	EXPECT_EQ(vertical.GetZAt(CadPoint(3, 2, 7), 1e-5), 7.0);
}

TEST(Plane, MovingScalingAndTransforming)
{
	Plane one(CadPoint(0, 0, 1), Vector3(0, 0, 1));
	// Scaling by -1 flips the normal and keeps the offset: -z = 1 is the plane z = -1. The point
	// (0, 0, 2) on the positive side lands on (0, 0, -2), which gives 2 - 1 = 1, still positive.
	const Plane flipped = one * -1.0;
	EXPECT_TRUE(Near(flipped.GetNormal(), Vector3(0, 0, -1), 0.0));
	EXPECT_DOUBLE_EQ(flipped.GetOffset(), 1.0);
	EXPECT_EQ(flipped.ClassifyPoint(CadPoint(0, 0, -1), 1e-9), Side::On);
	EXPECT_EQ(flipped.ClassifyPoint(CadPoint(0, 0, -2), 1e-9), Side::Positive) << "the scaled points keep their side";
	EXPECT_DOUBLE_EQ((one * 3.0).GetOffset(), 3.0);

	// Only the part of the shift along the normal counts: 1 + 5 = 6 here, and 1 - 5 = -4 in the
	// next case.
	EXPECT_EQ((one + Vector3(3, 4, 5)).ClassifyPoint(CadPoint(0, 0, 6), 1e-9), Side::On);
	EXPECT_EQ((one + CadPoint(3, 4, -5)).ClassifyPoint(CadPoint(0, 0, -4), 1e-9), Side::On);

	// x = 2 turned a quarter about z is y = 2.
	const Plane turned = Plane(CadPoint(2, 0, 0), Vector3(1, 0, 0)) * Matrix3x3::RotationZ(HalfPi);
	EXPECT_TRUE(Near(turned.GetNormal(), Vector3(0, 1, 0), 1e-12));
	EXPECT_NEAR(turned.GetOffset(), 2.0, 1e-12);
	const Plane turned4 = Plane(CadPoint(2, 0, 0), Vector3(1, 0, 0)) * Matrix4x4::RotationZ(HalfPi);
	EXPECT_TRUE(Near(turned4.GetNormal(), Vector3(0, 1, 0), 1e-12));
	EXPECT_NEAR(turned4.GetOffset(), 2.0, 1e-12);

	// A translation moves the plane but leaves its normal alone.
	const double shift[12] = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 7};
	const Plane moved = one * Matrix4x4(shift);
	EXPECT_TRUE(Near(moved.GetNormal(), Vector3(0, 0, 1), 0.0));
	EXPECT_DOUBLE_EQ(moved.GetOffset(), 8.0);
}

TEST(Plane, CutsABoxWhenItsCornersLieOnDifferentSides)
{
	const Cube unit(0, 0, 0, 1, 1, 1);
	// The same box with its corners given in the opposite order; the answer must not depend on
	// which corner is the larger one.
	const Cube reversed(1, 1, 1, 0, 0, 0);
	struct Row {
		double height;
		bool cuts;
	} rows[] = {{0.5, true}, {2.0, false}, {1.0, true}, {0.0, true}, {-0.5, false}, {1.000001, true}};
	for (const Row& row : rows) {
		const Plane level(CadPoint(0, 0, row.height), Vector3(0, 0, 1));
		// Touching a face counts as cutting, hence true for 0.0 and 1.0. So does 1.000001 with a
		// tolerance of 0.0, which means a small slack applies beyond the value passed in.
		EXPECT_EQ(level.Cuts(unit, 0.0), row.cuts) << row.height;
		EXPECT_EQ(level.Cuts(reversed, 0.0), row.cuts) << row.height;
	}
	EXPECT_TRUE(Plane(CadPoint(0.5, 0.5, 0.5), Vector3(1, 1, 1)).Cuts(unit, 1e-5));
	// The plane is x + y + z = 3.1, while the farthest corner of the box reaches only 3, so all
	// corners lie on one side.
	EXPECT_FALSE(Plane(CadPoint(0, 0, 3.1), Vector3(1, 1, 1)).Cuts(unit, 1e-5));
}

TEST(PlaneProperty, ThreePointPlanesHoldTheirPoints)
{
	std::mt19937_64 engine = testing::SeededEngine(2113);
	// Counts the planes really built. Null results are skipped in the loop, so without the final
	// check a Create that refused everything would pass.
	int made = 0;
	for (int i = 0; i < 1000; ++i) {
		const CadPoint p1 = testing::RandomPoint(engine, 100.0);
		const CadPoint p2 = testing::RandomPoint(engine, 100.0);
		const CadPoint p3 = testing::RandomPoint(engine, 100.0);
		const std::unique_ptr<Plane> plane = Plane::Create(p1, p2, p3);
		if (!plane)
			continue;
		++made;
		EXPECT_NEAR(plane->GetNormal().GetLength(), 1.0, 1e-12);
		for (const CadPoint* p : {&p1, &p2, &p3})
			EXPECT_EQ(plane->ClassifyPoint(*p, 1e-5), Side::On) << i;
	}
	EXPECT_GT(made, 990);
}

}  // namespace plane_test
}  // namespace
}  // namespace morvanix
