#include <gtest/gtest.h>

#include <cmath>

#include "framework/geometry/shapes/ArcStepper.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/shapes/Plane.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/polygons/PolygonBuilders.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace cad_polygon_transform_test {

using testing::AddHole;
using testing::Make;
using testing::Near;
using testing::Square;
using testing::V;

class CadPolygonTransformTest : public sim::MemoryCheckedTest {};

std::vector<double> Angles(const CadPolygon& polygon)
{
	std::vector<double> angles;
	for (const PolyPoint* vertex : polygon)
		angles.push_back(vertex->GetAngle());
	return angles;
}

TEST_F(CadPolygonTransformTest, OffsetsAndScalesReachEveryContour)
{
	CadPolygon polygon = Make({{0, 0, 0.5, 3}, {2, 0}, {2, 2}});
	AddHole(polygon, {{0.5, 0.5}, {1, 0.5}, {1, 1}});
	const CadPolygon moved = polygon + CadPoint(1, 2, 3);
	EXPECT_TRUE(Near(*moved.GetVertex(1), CadPoint(3, 2, 3), 0.0));
	EXPECT_TRUE(Near(*moved.GetSubPolygon(0)->GetVertex(0), CadPoint(1.5, 2.5, 3), 0.0));
	EXPECT_EQ(moved.GetVertex(0)->GetAngle(), 0.5);
	EXPECT_EQ(moved.GetVertex(0)->GetVertexId(), 3);
	// The source stays.
	EXPECT_TRUE(Near(*polygon.GetVertex(1), CadPoint(2, 0, 0), 0.0));
	EXPECT_TRUE((moved - CadPoint(1, 2, 3)).IsEqual(polygon, 1e-12));

	const CadPolygon doubled = polygon * 2.0;
	EXPECT_TRUE(Near(*doubled.GetSubPolygon(0)->GetVertex(2), CadPoint(2, 2, 0), 0.0));
	EXPECT_TRUE((doubled / 2.0).IsEqual(polygon, 0.0));
	EXPECT_EQ(doubled.GetVertex(0)->GetAngle(), 0.5);

	polygon.SetElevation(4.0);
	EXPECT_EQ(polygon.GetSubPolygon(0)->GetVertex(1)->GetZ(), 4.0);
	// A plane rising along x: z = x.
	polygon.ProjectOntoPlane(Plane(CadPoint(), Vector3(-1, 0, 1)));
	EXPECT_NEAR(polygon.GetVertex(1)->GetZ(), 2.0, 1e-12);
	EXPECT_NEAR(polygon.GetSubPolygon(0)->GetVertex(1)->GetZ(), 1.0, 1e-12);
}

TEST_F(CadPolygonTransformTest, MatrixKeepsArcShapes)
{
	// Edge 1 is the arc of +0.5 from (0, 0) to (2, 0); its mid point is below the chord.
	const CadPolygon polygon = Make({{0, 0}, {2, 0, 0.5}, {1, 2}});
	const CadPoint mid = PolyEdge(*polygon.GetVertex(0), *polygon.GetVertex(1)).GetMidPoint();
	const struct {
		const char* name;
		Matrix3x3 matrix;
		double angle;
	} rows[] = {
		{"mirror about y", Matrix3x3(-1, 0, 0, 0, 1, 0, 0, 0, 1), -0.5},
		{"mirror about x", Matrix3x3(1, 0, 0, 0, -1, 0, 0, 0, 1), -0.5},
		{"quarter turn", Matrix3x3::RotationZ(HalfPi), 0.5},
		{"scale", Matrix3x3::Scale(2, 3, 1), 0.5},
		// The y axis onto a point: no sense can be told, the values stay.
		{"y to a point", Matrix3x3(1, 0, 0, 0, 0, 0, 0, 0, 1), 0.5},
	};
	for (const auto& row : rows) {
		const CadPolygon transformed = polygon * row.matrix;
		EXPECT_EQ(transformed.GetVertex(1)->GetAngle(), row.angle) << row.name;
		if (row.matrix.GetDeterminant() != 0.0 && std::fabs(row.matrix.At(0, 0)) == 1.0 &&
			std::fabs(row.matrix.At(1, 1)) == 1.0) {
			// A rigid map takes the arc's mid point to the new arc's mid point.
			const CadPoint newMid = PolyEdge(*transformed.GetVertex(0), *transformed.GetVertex(1)).GetMidPoint();
			EXPECT_TRUE(Near(newMid, mid * row.matrix, 1e-12)) << row.name;
		}
	}
	// Holes are transformed and mirrored too.
	CadPolygon withHole(polygon);
	AddHole(withHole, {{0.5, 0.5, 0.2}, {1, 0.5}, {1, 1}});
	withHole *= Matrix3x3(-1, 0, 0, 0, 1, 0, 0, 0, 1);
	EXPECT_EQ(withHole.GetSubPolygon(0)->GetVertex(0)->GetAngle(), -0.2);
	EXPECT_EQ(withHole.GetSubPolygon(0)->GetVertex(1)->GetX(), -1.0);
}

TEST_F(CadPolygonTransformTest, ReverseMovesArcsToTheSameEdges)
{
	// Closed triangle whose edge 1 (vertex 0 -> vertex 1) is an arc of +1.0.
	CadPolygon triangle = Make({{0, 0, 0, 10}, {3, 0, 1.0, 11}, {0, 3, 0, 12}});
	AddHole(triangle, {{0.5, 0.5, 0.3}, {1, 0.5}, {1, 1}});
	const CadPoint mid = PolyEdge(*triangle.GetVertex(0), *triangle.GetVertex(1)).GetMidPoint();
	triangle.Reverse();
	// Vertices (0,3), (3,0), (0,0): the arc now ends at (0,0), vertex 2, with -1.0.
	EXPECT_EQ(triangle.GetVertex(0)->GetVertexId(), 12);
	EXPECT_EQ(Angles(triangle), (std::vector<double>{-0.0, -0.0, -1.0}));
	EXPECT_TRUE(Near(PolyEdge(*triangle.GetVertex(1), *triangle.GetVertex(2)).GetMidPoint(), mid, 1e-12));
	// Holes are not reversed.
	EXPECT_EQ(triangle.GetSubPolygon(0)->GetVertex(0)->GetAngle(), 0.3);
	CadPolygon single = Make({{1, 1, 0.5}});
	single.Reverse();
	EXPECT_EQ(single.GetVertex(0)->GetAngle(), 0.5);
}

TEST_F(CadPolygonTransformTest, OrientTable)
{
	const std::vector<V> ccwOuter = Square(0, 0, 10);
	const std::vector<V> cwOuter = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
	const std::vector<V> ccwHole = Square(4, 4, 2);
	const std::vector<V> cwHole = {{4, 4}, {4, 6}, {6, 6}, {6, 4}};
	const struct {
		const char* name;
		std::vector<V> outer;
		std::vector<V> hole;
		Int32 orientation;
		bool withHoles;
		bool opposite;
		Int32 outerAfter;
		Int32 holeAfter;
	} rows[] = {
		{"both reversed", cwOuter, ccwHole, 2, true, true, 2, 1},
		{"same sense", cwOuter, ccwHole, 2, true, false, 2, 2},
		{"holes left alone", cwOuter, cwHole, 2, false, true, 2, 1},
		{"clockwise wanted", ccwOuter, cwHole, 1, true, true, 1, 2},
		{"already right", ccwOuter, cwHole, 2, true, true, 2, 1},
	};
	for (const auto& row : rows) {
		CadPolygon polygon = Make(row.outer);
		CadPolygon* hole = polygon.AddSubPolygon();
		testing::Fill(*hole, row.hole);
		polygon.Orient(row.orientation, row.withHoles, row.opposite);
		EXPECT_EQ(polygon.GetOrientation(), row.outerAfter) << row.name;
		EXPECT_EQ(polygon.GetSubPolygon(0)->GetOrientation(), row.holeAfter) << row.name;
	}
	// Contours without a shape are left as they are.
	CadPolygon flat = Make({{0, 0}, {1, 0}});
	flat.Orient(2, true, true);
	EXPECT_EQ(flat.GetVertex(0)->GetX(), 0.0);
	// A two-vertex ring with an arc has a shape and is reversed.
	CadPolygon lens = Make({{0, 0, -Pi}, {2, 0}});
	lens.Orient(2, false, false);
	EXPECT_EQ(lens.GetOrientation(), 2);
}

TEST_F(CadPolygonTransformTest, ConvertArcsInsertsTheStepperPoints)
{
	// Edge 2 is the quarter arc about the origin from (0, 1) to (-1, 0): the step is 2π/50 and the
	// points lie at 13 to 24 times the step.
	CadPolygon polygon = Make({{0, 0, 0, 0, 2}, {0, 1, 0, 0, 2}, {-1, 0, HalfPi, 0, 0}});
	polygon.ConvertArcsToLines();
	ASSERT_EQ(polygon.GetCount(), 15);
	const double step = TwoPi / 50;
	for (Int32 i = 0; i < 12; ++i) {
		const PolyPoint& point = *polygon.GetVertex(2 + i);
		const double angle = (13 + i) * step;
		EXPECT_TRUE(Near(point, CadPoint(std::cos(angle), std::sin(angle), 2), 1e-12)) << i;
		EXPECT_EQ(point.GetAngle(), 0.0);
		EXPECT_EQ(point.GetVertexId(), 0);
	}
	EXPECT_TRUE(Near(*polygon.GetVertex(14), CadPoint(-1, 0, 0), 0.0));
	EXPECT_EQ(polygon.GetArcCount(true), 0);
}

TEST_F(CadPolygonTransformTest, ConvertArcsKeepsVertexZeroFirst)
{
	// The closing arc's points follow the last vertex.
	CadPolygon closed = Make({{-1, 0, HalfPi, 5}, {0, -1, 0, 6}, {0, 1, 0, 7}});
	closed.ConvertArcsToLines();
	ASSERT_EQ(closed.GetCount(), 15);
	EXPECT_EQ(closed.GetVertex(0)->GetVertexId(), 5);
	EXPECT_EQ(closed.GetVertex(2)->GetVertexId(), 7);
	EXPECT_TRUE(Near(*closed.GetVertex(3), CadPoint(std::cos(13 * TwoPi / 50), std::sin(13 * TwoPi / 50), 0), 1e-12));
	EXPECT_EQ(closed.GetArcCount(true), 0);

	// Open: vertex 0's value describes no edge; it only becomes straight.
	CadPolygon open = Make({{-1, 0, HalfPi}, {0, -1}, {0, 1}}, false);
	open.ConvertArcsToLines();
	EXPECT_EQ(open.GetCount(), 3);
	EXPECT_EQ(open.GetVertex(0)->GetAngle(), 0.0);

	// Without arcs nothing changes; holes are not converted.
	CadPolygon plain = Make(Square(0, 0, 1));
	AddHole(plain, {{0.2, 0.2, 1.0}, {0.4, 0.2}, {0.4, 0.4}});
	const CadPolygon before(plain);
	plain.ConvertArcsToLines();
	EXPECT_TRUE(plain.IsEqual(before, 0.0));
	EXPECT_EQ(plain.GetArcCount(false), 1);
}

TEST_F(CadPolygonTransformTest, ConvertArcsInsertsNothingForASinglePositionWalk)
{
	const struct {
		const char* name;
		std::vector<V> vertices;
	} rows[] = {
		// Radius below twice the chord deviation: no stepping.
		{"tiny radius", {{10, 10}, {10.001, 10, 1.0}, {10.0005, 10.01}}},
		// Both ends in one place: the empty arc.
		{"empty arc", {{5, 5}, {6, 5}, {6, 5, 2.0}, {6, 6}}},
		// An arc shorter than the step with no multiple of the step inside it.
		{"short arc", {{std::cos(0.01), std::sin(0.01)}, {std::cos(0.06), std::sin(0.06), 0.05}, {-1, -1}}},
	};
	for (const auto& row : rows) {
		CadPolygon polygon = Make(row.vertices);
		polygon.ConvertArcsToLines();
		EXPECT_EQ(polygon.GetCount(), static_cast<Int32>(row.vertices.size())) << row.name;
		EXPECT_EQ(polygon.GetArcCount(true), 0) << row.name;
	}
}

TEST_F(CadPolygonTransformTest, FailedConversionLeavesThePolygon)
{
	const CadPolygon source = Make({{0, 0, 0, 1}, {0, 1}, {-1, 0, HalfPi}, {-1, -1, 1.0}});
	Int64 failed = 0;
	for (Int64 n = 1; n < 100; ++n) {
		CadPolygon polygon(source);
		BMTest::FailNthAllocation(n);
		try {
			polygon.ConvertArcsToLines();
			BMTest::ClearFailures();
			break;
		} catch (const GS::OutOfMemoryException&) {
			++failed;
			EXPECT_TRUE(polygon.IsEqual(source, 0.0));
			EXPECT_EQ(polygon.GetArcCount(true), 2);
		}
	}
	EXPECT_GT(failed, 10);
}

// An arc that adds no point still needs memory for the rebuilt vertex list and the working list of
// runs: a failure there is the host's exception and keeps the arc.
TEST_F(CadPolygonTransformTest, FailedConversionWithoutNewPointsLeavesThePolygon)
{
	// Radius below twice the chord deviation: the arc becomes straight with no point between.
	const CadPolygon source = Make({{10, 10}, {10.001, 10, 1.0}, {10.0005, 10.01}});
	CadPolygon polygon(source);
	BMTest::FailNextAllocation();
	EXPECT_THROW(polygon.ConvertArcsToLines(), GS::OutOfMemoryException);
	EXPECT_TRUE(polygon.IsEqual(source, 0.0));
	EXPECT_EQ(polygon.GetArcCount(true), 1);
	polygon.ConvertArcsToLines();
	EXPECT_EQ(polygon.GetArcCount(true), 0);
	EXPECT_EQ(polygon.GetCount(), 3);
}

}  // namespace cad_polygon_transform_test
}  // namespace
}  // namespace morvanix
