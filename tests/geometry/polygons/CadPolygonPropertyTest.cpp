// Seeded property tests of polygon measurements under the polygon operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/PolygonBuilders.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace cad_polygon_property_test {

class CadPolygonPropertyTest : public sim::MemoryCheckedTest {};

struct Star {
	CadPolygon polygon{0, 0, true};
	double expectedArea = 0.0;  // fan triangles plus arc segments, signed
	double arcLength = 0.0;     // total length of the arc edges
};

// A star-shaped ring about a random centre, counter-clockwise or clockwise, with some arc edges. The
// expected area is worked out here from first principles: the fan triangles from the centre, and for
// each arc of angle θ on a chord c the segment ½ r² (θ − sin θ) with r = c / (2 sin(θ/2)).
Star RandomStar(std::mt19937_64& engine)
{
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	std::uniform_int_distribution<Int32> count(3, 40);
	const Int32 n = count(engine);
	const double cx = (unit(engine) - 0.5) * 2000.0;
	const double cy = (unit(engine) - 0.5) * 2000.0;
	const double scale = 0.5 + unit(engine) * 20.0;
	const bool clockwise = unit(engine) < 0.5;

	std::vector<double> angles;
	for (Int32 i = 0; i < n; ++i)
		angles.push_back((i + 0.2 + 0.6 * unit(engine)) * TwoPi / n);
	if (clockwise)
		std::reverse(angles.begin(), angles.end());
	Star star;
	std::vector<CadPoint> points;
	for (Int32 i = 0; i < n; ++i) {
		const double r = scale * (1.0 + unit(engine));
		points.emplace_back(cx + r * std::cos(angles[i]), cy + r * std::sin(angles[i]), 0.0);
	}
	for (Int32 i = 0; i < n; ++i) {
		// Small arcs keep the bulges clear of the neighbouring edges.
		const double theta = unit(engine) < 0.5 ? (unit(engine) - 0.5) * 0.8 : 0.0;
		star.polygon.Append(new PolyPoint(points[i], std::fabs(theta) > 0.01 ? theta : 0.0, 0));
	}
	for (Int32 i = 0; i < n; ++i) {
		const CadPoint& a = points[(i + n - 1) % n];
		const CadPoint& b = points[i];
		star.expectedArea += 0.5 * ((a.GetX() - cx) * (b.GetY() - cy) - (b.GetX() - cx) * (a.GetY() - cy));
		const double theta = star.polygon.GetVertex(i)->GetAngle();
		if (theta != 0.0) {
			const double c = a.Distance2D(b);
			const double r = c / (2.0 * std::sin(std::fabs(theta) / 2.0));
			star.expectedArea += 0.5 * r * r * (theta - std::sin(theta));
			star.arcLength += r * std::fabs(theta);
		}
	}
	return star;
}

TEST_F(CadPolygonPropertyTest, StarAreaIsFanPlusSegments)
{
	std::mt19937_64 engine = testing::SeededEngine(2024);
	for (int round = 0; round < 200; ++round) {
		const Star star = RandomStar(engine);
		const double area = star.polygon.GetArea(false, true);
		EXPECT_NEAR(area, star.expectedArea, 1e-9 * (1.0 + std::fabs(star.expectedArea))) << round;
		EXPECT_EQ(star.polygon.GetOrientation(), star.expectedArea > 0.0 ? 2 : 1) << round;
	}
}

TEST_F(CadPolygonPropertyTest, CircleOfArcEdges)
{
	std::mt19937_64 engine = testing::SeededEngine(7);
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	std::uniform_int_distribution<Int32> count(2, 16);
	for (int round = 0; round < 100; ++round) {
		const Int32 n = count(engine);
		const double r = 0.1 + unit(engine) * 100.0;
		const double cx = (unit(engine) - 0.5) * 1000.0;
		const double cy = (unit(engine) - 0.5) * 1000.0;
		const double sense = unit(engine) < 0.5 ? -1.0 : 1.0;
		const double phase = unit(engine) * TwoPi;
		CadPolygon circle(n, 0, true);
		for (Int32 i = 0; i < n; ++i) {
			const double a = phase + sense * i * TwoPi / n;
			circle.Append(new PolyPoint(CadPoint(cx + r * std::cos(a), cy + r * std::sin(a), 0.0), sense * TwoPi / n, 0));
		}
		const double disc = Pi * r * r;
		EXPECT_NEAR(circle.GetArea(false, true), sense * disc, 1e-9 * disc) << round;
		// Along the arcs the ring is 2πr long; the perimeter itself counts chords.
		double length = 0.0;
		for (Int32 i = 0; i < n; ++i)
			length += PolyEdge(*circle.GetVertex(i - 1), *circle.GetVertex(i)).GetArc().GetLength();
		EXPECT_NEAR(length, TwoPi * r, 1e-9 * r) << round;
		EXPECT_NEAR(circle.GetPerimeter2D(), n * 2.0 * r * std::sin(Pi / n), 1e-9 * r) << round;
		// Turned into chords at a deviation of 0.002 the perimeter comes close to 2πr from below.
		CadPolygon chords(circle);
		chords.ConvertArcsToLines();
		EXPECT_LE(chords.GetPerimeter2D(), TwoPi * r + 1e-9 * r) << round;
		EXPECT_GE(chords.GetPerimeter2D(), TwoPi * r - 0.01) << round;
		// The box is the circle's.
		std::unique_ptr<Cube> box = circle.GetBounds();
		EXPECT_TRUE(testing::Near(box->Min(), CadPoint(cx - r, cy - r, 0), 1e-9 * r)) << round;
		EXPECT_TRUE(testing::Near(box->Max(), CadPoint(cx + r, cy + r, 0), 1e-9 * r)) << round;
	}
}

TEST_F(CadPolygonPropertyTest, AreaUnderMovesTurnsMirrorsAndReversal)
{
	std::mt19937_64 engine = testing::SeededEngine(99);
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	for (int round = 0; round < 100; ++round) {
		Star star = RandomStar(engine);
		for (Int32 i = 0; i < star.polygon.GetCount(); ++i)
			star.polygon.GetVertex(i)->SetVertexId(100 + i);
		const CadPolygon& polygon = star.polygon;
		const double area = polygon.GetArea(false, true);
		const double tolerance = 1e-9 * (1.0 + std::fabs(area));

		const CadPoint offset((unit(engine) - 0.5) * 500.0, (unit(engine) - 0.5) * 500.0, unit(engine));
		EXPECT_NEAR((polygon + offset).GetArea(false, true), area, tolerance) << round;
		const Matrix3x3 turn = Matrix3x3::RotationZ(unit(engine) * TwoPi);
		EXPECT_NEAR((polygon * turn).GetArea(false, true), area, tolerance) << round;
		const Matrix3x3 mirror = Matrix3x3(-1, 0, 0, 0, 1, 0, 0, 0, 1).Multiply(turn);
		EXPECT_NEAR((polygon * mirror).GetArea(false, true), -area, tolerance) << round;

		CadPolygon reversed(polygon);
		reversed.Reverse();
		EXPECT_NEAR(reversed.GetArea(false, true), -area, tolerance) << round;
		reversed.Reverse();
		// Twice is the identity: points, edge values and ids.
		ASSERT_EQ(reversed.GetCount(), polygon.GetCount());
		for (Int32 i = 0; i < polygon.GetCount(); ++i) {
			EXPECT_TRUE(testing::Near(*reversed.GetVertex(i), *polygon.GetVertex(i), 0.0)) << round;
			EXPECT_EQ(reversed.GetVertex(i)->GetAngle(), polygon.GetVertex(i)->GetAngle()) << round;
			EXPECT_EQ(reversed.GetVertex(i)->GetVertexId(), polygon.GetVertex(i)->GetVertexId()) << round;
		}
	}
}

TEST_F(CadPolygonPropertyTest, ConvertingArcsKeepsTheAreaWithinTheDeviation)
{
	std::mt19937_64 engine = testing::SeededEngine(5);
	for (int round = 0; round < 100; ++round) {
		Star star = RandomStar(engine);
		const double before = star.polygon.GetArea(false, true);
		const Int32 count = star.polygon.GetCount();
		star.polygon.ConvertArcsToLines();
		EXPECT_EQ(star.polygon.GetArcCount(true), 0) << round;
		EXPECT_GE(star.polygon.GetCount(), count) << round;
		const double after = star.polygon.GetArea(false, true);
		EXPECT_LE(std::fabs(after - before), 0.002 * star.arcLength + 1e-6) << round;
	}
}

}  // namespace cad_polygon_property_test
}  // namespace
}  // namespace morvanix
