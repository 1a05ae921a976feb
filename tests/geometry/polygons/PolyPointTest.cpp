#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace poly_point_test {

using testing::Near;

class PolyPointTest : public sim::MemoryCheckedTest {};

TEST_F(PolyPointTest, CarriesEdgeValueAndIdThroughCopiesButNotThroughPlainPointAssignment)
{
	PolyPoint vertex(CadPoint(1, 2, 3), 0.5, 42);
	PolyPoint copy(vertex);
	EXPECT_EQ(copy.GetAngle(), 0.5);
	EXPECT_EQ(copy.GetVertexId(), 42);

	copy = CadPoint(7, 8, 9);
	EXPECT_TRUE(Near(copy, CadPoint(7, 8, 9), 0.0));
	EXPECT_EQ(copy.GetAngle(), 0.5);
	EXPECT_EQ(copy.GetVertexId(), 42);

	PolyPoint other;
	other = vertex;
	EXPECT_EQ(other.GetAngle(), 0.5);
	EXPECT_EQ(other.GetVertexId(), 42);

	const PolyPoint fromHost(HostCoord2D{4, 5}, -1.0, 7);
	EXPECT_TRUE(Near(fromHost, CadPoint(4, 5, 0), 0.0));
}

TEST_F(PolyPointTest, CloneIsAPolyPointDeletedThroughThePointBase)
{
	const PolyPoint vertex(CadPoint(1, 2, 3), -0.25, 9);
	std::unique_ptr<PolyPoint> clone(vertex.Clone());
	EXPECT_EQ(clone->GetAngle(), -0.25);
	EXPECT_EQ(clone->GetVertexId(), 9);
	// Through the base class: the virtual destructor frees it, the fixture sees no leak.
	std::unique_ptr<CadPoint> asPoint(static_cast<const CadPoint&>(vertex).Clone());
	EXPECT_NE(dynamic_cast<PolyPoint*>(asPoint.get()), nullptr);
}

TEST_F(PolyPointTest, CloneFailsWithTheHostsExceptionAndLeavesNothing)
{
	const PolyPoint vertex(CadPoint(1, 2, 3), 1.0, 1);
	BMTest::FailNextAllocation();
	EXPECT_THROW(delete vertex.Clone(), GS::OutOfMemoryException);
}

TEST(PolyPoint, StraightUpToOneHundredThousandthInclusive)
{
	EXPECT_FALSE(PolyPoint(CadPoint(), 1e-5, 0).IsArc());
	EXPECT_FALSE(PolyPoint(CadPoint(), -1e-5, 0).IsArc());
	EXPECT_TRUE(PolyPoint(CadPoint(), 1.00001e-5, 0).IsArc());
	EXPECT_TRUE(PolyPoint(CadPoint(), -1.00001e-5, 0).IsArc());
	EXPECT_FALSE(PolyPoint(CadPoint(), std::nan(""), 0).IsArc());
}

TEST(PolyPoint, ArcAngleFromCentre)
{
	struct Row {
		CadPoint centre, start, vertex;
		double angle;
	};
	const Row rows[] = {
		{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, HalfPi},
		{{0, 0, 0}, {1, 0, 0}, {0, -1, 0}, -HalfPi},
		{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, TwoPi},
		// Beyond the diameter: clamped to half a turn, never NaN.
		{{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, Pi},
		{{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, Pi},
		{{2, 3, 0}, {2, 5, 0}, {0, 3, 0}, HalfPi},
		// No radius: straight.
		{{1, 1, 0}, {1, 1, 0}, {4, 4, 0}, 0.0},
		{{1, 1, 0}, {1, 1.000001, 0}, {1, 1, 0}, 0.0},
	};
	for (const Row& row : rows) {
		PolyPoint vertex(row.vertex, 0.0, 3);
		vertex.SetArcAngleFromCentre(Line(row.centre, row.start));
		EXPECT_NEAR(vertex.GetAngle(), row.angle, 1e-12) << row.vertex.GetX() << ", " << row.vertex.GetY();
		EXPECT_EQ(vertex.GetVertexId(), 3);
	}
}

TEST(PolyPoint, TangentArcAngle)
{
	struct Row {
		CadPoint from, to, vertex;
		double angle;
	};
	const Row rows[] = {
		{{-1, 0, 0}, {0, 0, 0}, {1, 1, 0}, HalfPi},
		{{-1, 0, 0}, {0, 0, 0}, {1, -1, 0}, -HalfPi},
		{{-1, 0, 0}, {0, 0, 0}, {0, 2, 0}, Pi},
		{{-1, 0, 0}, {0, 0, 0}, {0, -2, 0}, -Pi},
		{{-1, 0, 0}, {0, 0, 0}, {-1, 1, 0}, 3 * HalfPi},
		{{-1, 0, 0}, {0, 0, 0}, {-1, -1, 0}, -3 * HalfPi},
		// On the line, or no line: straight.
		{{-1, 0, 0}, {0, 0, 0}, {3, 0, 0}, 0.0},
		{{-1, 0, 0}, {0, 0, 0}, {-3, 0, 0}, 0.0},
		{{0, 0, 0}, {0.000001, 0, 0}, {1, 1, 0}, 0.0},
	};
	for (const Row& row : rows) {
		PolyPoint vertex(row.vertex, 0.7, 0);
		vertex.SetTangentArcAngle(Line(row.from, row.to));
		EXPECT_NEAR(vertex.GetAngle(), row.angle, 1e-12) << row.vertex.GetX() << ", " << row.vertex.GetY();
	}
}

// Whichever way the vertex lies, the arc leaves the line's end in the line's direction and |angle| < 2*pi.
TEST(PolyPoint, TangentArcLeavesTheLineTangentially)
{
	std::mt19937_64 engine = testing::SeededEngine(9120);
	std::uniform_real_distribution<double> coordinate(-10, 10);
	int arcs = 0;
	for (int i = 0; i < 500; ++i) {
		const CadPoint from(coordinate(engine), coordinate(engine), 0);
		const CadPoint to(coordinate(engine), coordinate(engine), 0);
		PolyPoint vertex(CadPoint(coordinate(engine), coordinate(engine), 0), 0.0, 0);
		const Line line(from, to);
		vertex.SetTangentArcAngle(line);
		if (!vertex.IsArc())
			continue;
		++arcs;
		EXPECT_LT(std::fabs(vertex.GetAngle()), TwoPi);
		const PolyEdge edge(to, vertex);
		double difference = std::fmod(edge.GetStartTangent() - line.GetAngle(), TwoPi);
		if (difference < 0)
			difference += TwoPi;
		EXPECT_TRUE(difference < 1e-7 || TwoPi - difference < 1e-7) << i << ": " << difference;
		EXPECT_TRUE(Near(edge.GetArc().GetEndPoint(), vertex, 1e-7));
	}
	EXPECT_GT(arcs, 450);
}

}  // namespace poly_point_test
}  // namespace
}  // namespace morvanix
