#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "framework/geometry/polygons/VertexBatch.h"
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

// A vertex class larger than PolyPoint, its extra words filled from the id, so that two vertices
// sharing storage show.
class WideVertex : public PolyPoint {
public:
	explicit WideVertex(Int32 id) : PolyPoint(CadPoint(id, -id, 0.5 * id), 0.0, id)
	{
		for (Int32 i = 0; i < 5; ++i)
			extra[i] = id * 10 + i;
	}
	bool Intact() const
	{
		for (Int32 i = 0; i < 5; ++i) {
			if (extra[i] != GetVertexId() * 10 + i)
				return false;
		}
		return GetX() == GetVertexId() && GetY() == -GetVertexId() && GetZ() == 0.5 * GetVertexId();
	}

private:
	Int32 extra[5];
};

bool Intact(const PolyPoint& vertex)
{
	if (const WideVertex* wide = dynamic_cast<const WideVertex*>(&vertex))
		return wide->Intact();
	const Int32 id = vertex.GetVertexId();
	return vertex.GetX() == id && vertex.GetY() == -id && vertex.GetZ() == 0.5 * id && vertex.GetAngle() == 0.25;
}

// A batch's vertices come from blocks sized for the expected count (doubled when it was too few);
// each block is freed with its last vertex, not before, in whatever order they go.
TEST_F(PolyPointTest, ABatchTakesAFewHostBlocksForManyVerticesAndFreesEachWithItsLastVertex)
{
	struct Case {
		Int32 expected;
		Int64 mostBlocks;
	};
	for (const Case& c : {Case{1000, 1}, Case{1, 11}, Case{100000, 1}, Case{0, 11}}) {
		SCOPED_TRACE(c.expected);
		const Int64 pointers = BMTest::LivePointerCount();
		const Int64 allocations = BMTest::AllocationCount();
		std::vector<std::unique_ptr<PolyPoint>> vertices;
		{
			VertexBatch batch(c.expected);
			for (Int32 id = 1; id <= 1000; ++id)
				vertices.emplace_back(new PolyPoint(CadPoint(id, -id, 0.5 * id), 0.25, id));
		}
		const Int64 blocks = BMTest::AllocationCount() - allocations;
		EXPECT_GE(blocks, 1);
		EXPECT_LE(blocks, c.mostBlocks);
		EXPECT_EQ(BMTest::LivePointerCount(), pointers + blocks);
		std::mt19937 random(static_cast<unsigned>(c.expected) + 7u);
		std::shuffle(vertices.begin(), vertices.end(), random);
		while (vertices.size() > 1) {
			vertices.pop_back();
			ASSERT_GT(BMTest::LivePointerCount(), pointers) << "a block went while a vertex of it lived";
		}
		EXPECT_TRUE(Intact(*vertices.front()));
		vertices.clear();
		EXPECT_EQ(BMTest::LivePointerCount(), pointers);
	}
	// Outside a batch, a block of its own.
	const Int64 allocations = BMTest::AllocationCount();
	std::unique_ptr<PolyPoint> single(new PolyPoint());
	EXPECT_EQ(BMTest::AllocationCount() - allocations, 1);
}

// Seeded random vertices of two sizes made inside and outside nested batches and deleted at random
// (some while their batch is still open): after every step every live vertex keeps its own values,
// and at the end no host block is left (the fixture checks). ZEL_VERTEX_SEEDS runs more seeds.
TEST_F(PolyPointTest, RandomBatchesOfVerticesKeepEveryLiveVertexAndFreeEveryBlock)
{
	const char* wanted = std::getenv("ZEL_VERTEX_SEEDS");
	const int seeds = wanted != nullptr ? std::max(1, std::atoi(wanted)) : 4;
	for (int seed = 0; seed < seeds; ++seed) {
		SCOPED_TRACE(seed);
		std::mt19937 random(static_cast<unsigned>(seed));
		std::vector<std::unique_ptr<PolyPoint>> live;
		std::vector<std::unique_ptr<VertexBatch>> open;
		Int32 nextId = 1;
		for (int step = 0; step < 3000; ++step) {
			const unsigned act = random() % 100;
			if (act < 3 && open.size() < 3) {
				open.emplace_back(new VertexBatch(static_cast<Int32>(random() % 40)));
			} else if (act < 6 && !open.empty()) {
				open.pop_back();
			} else if (act < 60) {
				const Int32 id = nextId++;
				if (random() % 3 == 0)
					live.emplace_back(new WideVertex(id));
				else
					live.emplace_back(new PolyPoint(CadPoint(id, -id, 0.5 * id), 0.25, id));
			} else if (!live.empty()) {
				const std::size_t at = random() % live.size();
				std::swap(live[at], live.back());
				live.pop_back();
			}
			for (const std::unique_ptr<PolyPoint>& vertex : live)
				ASSERT_TRUE(Intact(*vertex)) << "step " << step << ", vertex " << vertex->GetVertexId();
		}
		while (!open.empty())
			open.pop_back();
	}
}

TEST_F(PolyPointTest, ABatchWithoutHostMemoryThrowsTheHostsExceptionAndItsVerticesStayGood)
{
	VertexBatch batch(2);
	BMTest::FailNextAllocation();
	EXPECT_THROW(delete new PolyPoint(), GS::OutOfMemoryException);
	std::unique_ptr<PolyPoint> first(new PolyPoint(CadPoint(1, -1, 0.5), 0.25, 1));
	std::unique_ptr<PolyPoint> second(new PolyPoint(CadPoint(2, -2, 1.0), 0.25, 2));
	// The block is full: the next vertex needs another, which the host refuses.
	BMTest::FailNextAllocation();
	EXPECT_THROW(delete new WideVertex(3), GS::OutOfMemoryException);
	std::unique_ptr<PolyPoint> third(new WideVertex(3));
	EXPECT_TRUE(Intact(*first));
	EXPECT_TRUE(Intact(*second));
	EXPECT_TRUE(Intact(*third));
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
