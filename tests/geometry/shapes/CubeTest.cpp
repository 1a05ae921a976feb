/*
 * Checks an axis-aligned box given by two corners that may be stored in either order. Its queries
 * must give the same answers for reversed corners, while equality compares the corners as they are
 * stored, so several tests use it to show that an operation has put them in order. Plan forms look
 * at x and y only; space forms add z. The last test covers the array and host layouts, which
 * arrange the same numbers differently.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/api/GeometryRecords.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace cube_test {

using testing::Near;

TEST(Cube, SizesHoldForReversedCornersAndNormaliseOrdersThem)
{
	Cube box(CadPoint(5, 5, 5), CadPoint(1, 1, 1));
	EXPECT_EQ(box.GetWidth(), 4.0);
	EXPECT_TRUE(Near(box.Min(), CadPoint(5, 5, 5), 0.0)) << "construction does not normalise";
	box.Normalise();
	EXPECT_TRUE(Near(box.Min(), CadPoint(1, 1, 1), 0.0));
	EXPECT_TRUE(Near(box.Max(), CadPoint(5, 5, 5), 0.0));

	// The y corner at -3 lies below its partner at 0, yet the size is 3, since sizes are absolute
	// differences. Area is 2 * 3 = 6 and volume 6 * 4 = 24.
	const Cube sizes(0, 0, 0, 2, -3, 4);
	EXPECT_EQ(sizes.GetSize(0), 2.0);
	EXPECT_EQ(sizes.GetSize(1), 3.0);
	EXPECT_EQ(sizes.GetSize(2), 4.0);
	EXPECT_EQ(sizes.GetMaxSize(), 4.0);
	EXPECT_EQ(sizes.GetArea2D(), 6.0);
	EXPECT_EQ(sizes.GetVolume(), 24.0);
	for (Int32 axis : {3, -1, 100}) {
		try {
			sizes.GetSize(axis);
			// ADD_FAILURE records the error and carries on, so the remaining axes are still tried;
			// FAIL would leave the test.
			ADD_FAILURE() << "axis " << axis << " did not throw";
		} catch (const std::out_of_range& error) {
			EXPECT_STREQ(error.what(), "");
		}
	}
}

// The anchors form a grid of three columns and three rows at the lower z. Index 4 is column 1 of
// row 1, the middle (5, 10) of a 10 by 20 box. Indices 9 and 14 land where 0 and 5 do.
TEST(Cube, AnchorsRunRowByRowFromTheLowerLeft)
{
	struct Row {
		UInt16 index;
		CadPoint anchor;
	} rows[] = {
		{0, CadPoint(0, 0, 0)},  {1, CadPoint(5, 0, 0)},   {2, CadPoint(10, 0, 0)},
		{3, CadPoint(0, 10, 0)}, {4, CadPoint(5, 10, 0)},  {8, CadPoint(10, 20, 0)},
		{9, CadPoint(0, 0, 0)},  {14, CadPoint(10, 10, 0)},
	};
	for (const Row& row : rows) {
		// A fresh box for every row, because GetAnchor may reorder the corners of the box it is
		// called on.
		Cube box(0, 0, 0, 10, 20, 3);
		EXPECT_TRUE(Near(box.GetAnchor(row.index), row.anchor, 0.0)) << row.index;
	}
	Cube reversed(10, 20, 3, 0, 0, 0);
	EXPECT_TRUE(Near(reversed.GetAnchor(4), CadPoint(5, 10, 0), 0.0));
	EXPECT_TRUE(Near(reversed.Min(), CadPoint(0, 0, 0), 0.0)) << "anchors normalise the box";
}

// Boundary means a corner here, not an edge or a face: (0, 0.5, 0) lies on an edge yet counts as
// Inside. In plan only x and y have to match a corner, so (0, 0, 0.5) is Boundary there but Inside
// in space. Points up to the tolerance beyond a side still belong to the box.
TEST(Cube, ClassifiesPointsInPlanAndInSpace)
{
	const Cube unit(0, 0, 0, 1, 1, 1);
	const Cube reversed(1, 1, 1, 0, 0, 0);
	struct Row {
		CadPoint point;
		UInt32 plan, space;
	} rows[] = {
		{CadPoint(0.5, 0.5, 0.5), Containment::Inside, Containment::Inside},
		{CadPoint(0, 0, 0), Containment::Boundary, Containment::Boundary},
		{CadPoint(0, 0, 0.5), Containment::Boundary, Containment::Inside},
		{CadPoint(0, 0.5, 0), Containment::Inside, Containment::Inside},
		{CadPoint(1.5, 0.5, 0.5), Containment::Outside, Containment::Outside},
		{CadPoint(1.000001, 0.5, 0.5), Containment::Inside, Containment::Inside},
		{CadPoint(0.5, 0.5, 2), Containment::Inside, Containment::Outside},
		{CadPoint(1, 1, 1.000004), Containment::Boundary, Containment::Boundary},
	};
	for (const Row& row : rows) {
		EXPECT_EQ(unit.ClassifyPoint2D(row.point, 1e-5), row.plan) << row.point.GetX() << ", " << row.point.GetY();
		EXPECT_EQ(unit.ClassifyPoint(row.point, 1e-5), row.space) << row.point.GetX() << ", " << row.point.GetY();
		EXPECT_EQ(reversed.ClassifyPoint2D(row.point, 1e-5), row.plan);
		EXPECT_EQ(reversed.ClassifyPoint(row.point, 1e-5), row.space);
	}
	// A box thinner than the tolerance still holds the points around it.
	const Cube thin(0, 0, 0, 0, 1, 0);
	EXPECT_EQ(thin.ClassifyPoint2D(CadPoint(0.000005, 0.5, 0), 1e-5), Containment::Inside);
	EXPECT_EQ(thin.ClassifyPoint2D(CadPoint(0.1, 0.5, 0), 1e-5), Containment::Outside);
}

TEST(Cube, OverlapAndContainmentInPlan)
{
	const Cube unit(0, 0, 0, 1, 1, 0);
	EXPECT_FALSE(unit.Overlaps2D(Cube(1, 0, 0, 2, 1, 0), 0.5)) << "touching boxes do not overlap";
	EXPECT_TRUE(unit.Overlaps2D(Cube(0.9, 0, 0, 2, 1, 0), 0.0));
	EXPECT_TRUE(unit.Overlaps2D(Cube(2, 1, 0, 0.9, 0, 0), 0.0)) << "corners in either order";
	// An overlap of 5e-6 counts as mere touching even though 0.0 is passed.
	EXPECT_FALSE(unit.Overlaps2D(Cube(0.999995, 0, 0, 2, 1, 0), 0.0));
	EXPECT_FALSE(unit.Overlaps2D(Cube(0.5, 1.5, 0, 0.7, 2, 0), 0.0));

	// The heights 5 to 9 are ignored in plan, and sharing the upper edge at y = 1 is allowed.
	EXPECT_TRUE(unit.Contains2D(Cube(0.2, 0.2, 5, 0.8, 1.0, 9), 0.0));
	EXPECT_TRUE(unit.Contains2D(unit, 0.0));
	EXPECT_FALSE(unit.Contains2D(Cube(0.2, 0.2, 0, 1.1, 0.8, 0), 0.0));
	EXPECT_FALSE(unit.Contains2D(Cube(-1, -1, 0, 2, 2, 0), 0.0));
}

TEST(Cube, EqualityIncludeGrowAndMoves)
{
	const Cube unit(0, 0, 0, 1, 1, 1);
	EXPECT_FALSE(unit == Cube(1, 1, 1, 0, 0, 0)) << "corners are compared as stored";
	EXPECT_TRUE(unit == Cube(0, 0, 0.000005, 1, 1, 1));
	// Passing 1.0 does not widen the match: a difference of 0.1 in z still makes the boxes
	// unequal.
	EXPECT_FALSE(unit.IsEqual(Cube(0, 0, 0.1, 1, 1, 1), 1.0));
	EXPECT_TRUE(unit.IsEqual2D(Cube(0, 0, 0.1, 1, 1, 7), 0.0));

	Cube grown(unit);
	grown.Include(CadPoint(-1, 0, 0));
	EXPECT_TRUE(grown == Cube(-1, 0, 0, 1, 1, 1));
	Cube reversed(1, 1, 1, 0, 0, 0);
	reversed.Include(CadPoint(0.5, 3, 0.5));
	EXPECT_TRUE(reversed == Cube(0, 0, 0, 1, 3, 1));
	// The added box has reversed corners as well. Its y range of -2 to 5 must be taken whole,
	// which lowers the minimum and raises the maximum together.
	reversed.Include(Cube(5, 5, 5, 4, -2, 4));
	EXPECT_TRUE(reversed == Cube(0, -2, 0, 5, 5, 5));

	Cube margin(1, 1, 1, 0, 0, 0);
	margin.Grow(0.5);
	EXPECT_TRUE(margin == Cube(-0.5, -0.5, -0.5, 1.5, 1.5, 1.5));

	Cube scaled(2, 2, 2, 4, 4, 4);
	// The centre 3 stays put while the half size grows from 1 to 2, giving 1 to 5. The
	// multiplication further down scales about the origin instead.
	scaled.ScaleAboutCentre(2.0);
	EXPECT_TRUE(scaled == Cube(1, 1, 1, 5, 5, 5));
	scaled.MoveCentreTo(CadPoint(0, 0, 0));
	EXPECT_TRUE(scaled == Cube(-2, -2, -2, 2, 2, 2));
	EXPECT_TRUE(scaled * 0.5 == Cube(-1, -1, -1, 1, 1, 1));
	EXPECT_TRUE(scaled + Vector3(2, 2, 2) == Cube(0, 0, 0, 4, 4, 4));
	EXPECT_TRUE(scaled - CadPoint(2, 2, 2) == Cube(-4, -4, -4, 0, 0, 0));
	// Only the one corner changes and nothing is reordered; the maximum stays at 2, so the centre
	// is (7 + 2) / 2 = 4.5.
	scaled.SetMin(CadPoint(7, 7, 7));
	EXPECT_TRUE(Near(scaled.GetCentre(), CadPoint(4.5, 4.5, 4.5), 0.0));
}

TEST(Cube, HostBoxes)
{
	const HostBox3D host3D{1, 2, 3, 4, 5, 6};  // xMin, yMin, xMax, yMax, zMin, zMax
	const Cube fromHost(host3D);
	EXPECT_TRUE(Near(fromHost.Min(), CadPoint(1, 2, 5), 0.0));
	EXPECT_TRUE(Near(fromHost.Max(), CadPoint(3, 4, 6), 0.0));
	// Six plain doubles are read as two points, x y z then x y z, unlike the host box above, which
	// puts both z values last.
	const double six[6] = {1, 2, 3, 4, 5, 6};
	EXPECT_TRUE(Cube(six) == Cube(CadPoint(1, 2, 3), CadPoint(4, 5, 6)));
	const double four[4] = {1, 2, 3, 4};
	EXPECT_TRUE(Cube(four) == Cube(1, 2, 0, 3, 4, 0));
	EXPECT_TRUE(Cube(HostBox2D{1, 2, 3, 4}) == Cube(four));
	EXPECT_TRUE(Cube(3.0, 4.0) == Cube(0, 0, 0, 3, 4, 0));

	Cube reversed(3, 4, 9, 1, 2, 0);
	double out[4] = {};
	// The caller's buffer is filled and returned, with the lower corner first even though this box
	// is stored reversed.
	EXPECT_EQ(reversed.GetBox2D(out), out);
	EXPECT_EQ(out[0], 1.0);
	EXPECT_EQ(out[1], 2.0);
	EXPECT_EQ(out[2], 3.0);
	EXPECT_EQ(out[3], 4.0);
	HostBox2D box{};
	Cube(3, 4, 9, 1, 2, 0).GetBox2D(box);
	EXPECT_EQ(box.xMin, 1.0);
	EXPECT_EQ(box.yMax, 4.0);
}

}  // namespace cube_test
}  // namespace
}  // namespace morvanix
