#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/polygons/SharedVertexPair.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/transforms/Leveller.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace shared_vertex_pair_test {

class SharedVertexPairTest : public sim::MemoryCheckedTest {};

// What the line test keeps of the pair: points within or at the end of the first line, anywhere on
// the second.
UInt32 Reference(const CadPoint& ts, const CadPoint& te, const CadPoint& ps, const CadPoint& pe)
{
	IntersectList list(Intercept(Position::ToEnd, 0, 0), Intercept(Position::OnSegment, 0, 0));
	Line(ts, te).Intersect(Line(ps, pe), list, GeometryTolerance);
	return list.GetCount();
}

TEST_F(SharedVertexPairTest, TheLineTestTurnsFlatPairsAsTheShortcutExpects)
{
	EXPECT_TRUE(SharedVertexPair::FramesAllow(Leveller(Vector3(0.0, 0.0, 1.0), 1e-8, GeometryTolerance),
											  Leveller(Vector3(0.0, 0.0, -1.0), 1e-8, GeometryTolerance)));
	// A frame turned any other way is refused.
	EXPECT_FALSE(SharedVertexPair::FramesAllow(Leveller(Vector3(0.0, 0.0, 1.0), 1e-8, GeometryTolerance),
											   Leveller(Vector3(0.0, 1.0, 0.0), 1e-8, GeometryTolerance)));
}

TEST_F(SharedVertexPairTest, EveryAnswerIsTheLineTestsOnRandomAndNearlyDegeneratePairs)
{
	std::mt19937_64 engine = testing::SeededEngine(1402);
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	auto logUniform = [&](double low, double high) { return std::pow(10.0, low + (high - low) * unit(engine)); };
	auto sign = [&] { return unit(engine) < 0.5 ? -1.0 : 1.0; };
	constexpr int families = 6;
	int settled[families] = {};
	int refused[families] = {};
	for (int round = 0; round < 300000; ++round) {
		const int family = round % families;
		const double offsets[] = {0.0, 1e3, 1e6, 1e8};
		const double heights[] = {0.0, 7.5, -3e4, 1e6};
		const double ox = sign() * offsets[round / families % 4] * unit(engine);
		const double oy = sign() * offsets[round / families % 4] * unit(engine);
		const double z = heights[round / (families * 4) % 4];
		const double first = unit(engine) * TwoPi;
		double turn = unit(engine) * TwoPi;
		double firstAngle = first;
		switch (family) {
			case 1:  // nearly straight on
				turn = sign() * logUniform(-14.0, -1.0);
				break;
			case 2:  // folding back onto itself
				turn = Pi + sign() * logUniform(-14.0, -1.0);
				break;
			case 3:  // an edge along or nearly along an axis
				firstAngle = HalfPi * std::floor(unit(engine) * 4.0) + (unit(engine) < 0.3 ? 0.0 : sign() * logUniform(-12.0, -2.0));
				break;
			default:
				break;
		}
		// Lengths from below the tolerance to far above it; family 4 keeps them within a few tolerances.
		const double length1 = family == 4 ? logUniform(-5.0, -4.0) : logUniform(-5.5, 3.0);
		const double length2 = family == 4 ? logUniform(-5.0, -4.0) : logUniform(-5.5, 3.0);
		const CadPoint v(ox + unit(engine), oy + unit(engine), z);
		const CadPoint a(v.GetX() - length1 * std::cos(firstAngle), v.GetY() - length1 * std::sin(firstAngle), z);
		const CadPoint c(v.GetX() + length2 * std::cos(firstAngle + turn), v.GetY() + length2 * std::sin(firstAngle + turn), z);
		if (family == 5) {
			// No exactly shared vertex: one end moved by a unit in the last place, or a height apart.
			const CadPoint moved(std::nextafter(v.GetX(), 1e300), v.GetY(), z);
			const CadPoint raised(v.GetX(), v.GetY(), z + 1e-3);
			EXPECT_EQ(SharedVertexPair::Entries(a, v, moved, c), -1) << round;
			EXPECT_EQ(SharedVertexPair::Entries(moved, c, a, v), -1) << round;
			EXPECT_EQ(SharedVertexPair::Entries(a, v, raised, c), -1) << round;
			EXPECT_EQ(SharedVertexPair::Entries(a, raised, v, c), -1) << round;
			EXPECT_EQ(SharedVertexPair::Entries(a, v, v, a), -1) << round;  // the same edge back
			++refused[family];
			continue;
		}
		// The later edge a -> v as target and the earlier v -> c as probe, and the other way round.
		const int forward = SharedVertexPair::Entries(a, v, v, c);
		const int backward = SharedVertexPair::Entries(v, c, a, v);
		ASSERT_EQ(forward >= 0, SharedVertexPair::Clear(a, v, c)) << round;
		ASSERT_EQ(backward >= 0, SharedVertexPair::Clear(a, v, c)) << round;
		if (forward < 0) {
			++refused[family];
			continue;
		}
		++settled[family];
		ASSERT_EQ(forward, 1);
		ASSERT_EQ(backward, 0);
		ASSERT_EQ(Reference(a, v, v, c), 1u) << "round " << round << ", family " << family;
		ASSERT_EQ(Reference(v, c, a, v), 0u) << "round " << round << ", family " << family;
	}
	// Every family of real pairs reaches both sides of the shortcut's conditions.
	for (int family = 0; family < families - 1; ++family) {
		EXPECT_GT(settled[family], 200) << family;
		EXPECT_GT(refused[family], 200) << family;
	}
}

}  // namespace shared_vertex_pair_test
}  // namespace
}  // namespace morvanix
