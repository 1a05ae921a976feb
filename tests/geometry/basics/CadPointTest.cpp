/*
 * Pins down the numeric behaviour of points: tolerant equality, plan and elevation angles,
 * arithmetic, matrix products, polar offsets, host records and cloning, plus the wrap-around of an
 * axis index. Tables with worked values cover the edges, and seeded random loops look for angles
 * out of range or products that differ from plain row sums. Tests build their own points; the one
 * about failing allocations also uses the allocator's global counters and failure switch, which it
 * has to reset itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/transforms/Matrix4x4.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace cad_point_test {

using testing::Near;

TEST(CadPoint, EqualityIsASphereTestAndIsEqual2DASquareTest)
{
	const CadPoint origin;
	const CadPoint close(0.000005, 0.000005, 0.000005);  // about 8.7e-6 away
	const CadPoint diagonal(0.00001, 0.00001, 0.0);      // about 1.41e-5 away
	EXPECT_TRUE(origin == close);
	EXPECT_FALSE(origin != close);
	EXPECT_FALSE(origin == diagonal);
	EXPECT_TRUE(origin != diagonal);
	// Each axis differs by exactly the tolerance, and that still counts as equal; the next check
	// goes just past it on y alone.
	EXPECT_TRUE(origin.IsEqual2D(diagonal, 1e-5));
	EXPECT_FALSE(origin.IsEqual2D(CadPoint(0.0, 0.0000101, 0.0), 1e-5));
	// The plan test ignores z entirely.
	EXPECT_TRUE(origin.IsEqual2D(CadPoint(0.0, 0.0, 100.0), 1e-5));
	EXPECT_FALSE(origin.IsEqual(CadPoint(0.0, 0.0, 100.0), 1e-5));
}

TEST(CadPoint, AngleToCoversEveryDirectionInZeroToTwoPi)
{
	struct Row {
		CadPoint from, to;
		double angle;
	};
	// Small offsets count as zero. In the last row dx is 0.000001, which by arctangent alone would
	// turn the angle about 1e-6 away from HalfPi, far more than the 1e-12 allowed below. A purely
	// vertical offset has no plan direction and gives 0.
	const Row rows[] = {
		{{}, {1, 0, 0}, 0.0},
		{{}, {0, 1, 0}, HalfPi},
		{{}, {-1, 0, 0}, Pi},
		{{}, {0, -1, 0}, ThreeHalfPi},
		{{}, {1, -1, 0}, 7.0 * Pi / 4.0},
		{{}, {0.000001, 0, 0}, 0.0},
		{{}, {0, 0, 5}, 0.0},
		{{}, {-1, -1, 0}, 5.0 * Pi / 4.0},
		// A tiny negative angle would round up to 2*pi.
		{{}, {1, -1e-16, 0}, 0.0},
		{{10, 20, 0}, {11, 20 - 1e-16, 3}, 0.0},
		{{5, 5, 0}, {5, 4, 0}, ThreeHalfPi},
		{{5, 5, 0}, {5.000001, 6, 0}, HalfPi},
	};
	for (const Row& row : rows) {
		const double angle = row.from.AngleTo(row.to);
		EXPECT_NEAR(angle, row.angle, 1e-12) << row.to.GetX() << ", " << row.to.GetY();
		EXPECT_GE(angle, 0.0);
		// The range is half open: TwoPi itself is excluded, so the direction along +x has the
		// single value 0.
		EXPECT_LT(angle, TwoPi);
	}
}

TEST(CadPoint, ElevationAngleTo)
{
	struct Row {
		CadPoint to;
		double angle;
	};
	// The angle is taken against the plan length: for (3, 4, -5) that is 5, so the slope is -5 / 5
	// and the angle -Pi / 4. A rise of only 0.000001 counts as level, and a plan offset of
	// 0.000001 under a rise of 1 counts as vertical.
	const Row rows[] = {
		{{0, 0, 5}, HalfPi},     {{0, 0, -5}, -HalfPi}, {{1, 0, 1}, Pi / 4.0},
		{{0, 0, 0}, 0.0},        {{0, 0, 0.000001}, 0.0}, {{3, 4, -5}, -Pi / 4.0},
		{{0.000001, 0, 1}, HalfPi},
	};
	for (const Row& row : rows)
		EXPECT_NEAR(CadPoint().ElevationAngleTo(row.to), row.angle, 1e-12) << row.to.GetZ();
}

TEST(CadPoint, AnglesStayInRangeForRandomDirections)
{
	auto engine = testing::SeededEngine(101);
	std::uniform_real_distribution<double> magnitude(-30.0, 3.0);
	std::uniform_int_distribution<int> sign(0, 1);
	for (int i = 0; i < 1000; ++i) {
		// Offsets from 1e-30 to 1e3, of either sign, probe the thresholds and the rounding at 2*pi.
		const double dx = std::pow(10.0, magnitude(engine)) * (sign(engine) ? 1.0 : -1.0);
		const double dy = std::pow(10.0, magnitude(engine)) * (sign(engine) ? 1.0 : -1.0);
		const double dz = std::pow(10.0, magnitude(engine)) * (sign(engine) ? 1.0 : -1.0);
		const CadPoint from = testing::RandomPoint(engine, 100.0);
		// Adding the offset to coordinates of up to 100 absorbs the smallest ones: 100 + 1e-20 is
		// 100 again, so exact zero differences are met as well as tiny ones.
		const CadPoint to(from.GetX() + dx, from.GetY() + dy, from.GetZ() + dz);
		const double angle = from.AngleTo(to);
		ASSERT_TRUE(angle >= 0.0 && angle < TwoPi) << angle << " for " << dx << ", " << dy;
		const double elevation = from.ElevationAngleTo(to);
		ASSERT_TRUE(elevation >= -HalfPi && elevation <= HalfPi) << elevation;
	}
}

TEST(CadPoint, ArithmeticAndCoordinateAccess)
{
	CadPoint p(1, 2, 3);
	EXPECT_TRUE(Near(p + CadPoint(1, 1, 1), CadPoint(2, 3, 4), 0.0));
	EXPECT_TRUE(Near(p - CadPoint(1, 1, 1), CadPoint(0, 1, 2), 0.0));
	EXPECT_TRUE(Near(p * 2.0, CadPoint(2, 4, 6), 0.0));
	EXPECT_TRUE(Near(p / 2.0, CadPoint(0.5, 1, 1.5), 0.0));
	EXPECT_TRUE(Near(p + Vector3(1, 0, -1), CadPoint(2, 2, 2), 0.0));
	// The steps run (2, 3, 4), (2, 3, 3), (4, 6, 6), (1, 1.5, 1.5). These values are exact in
	// binary, which is why a tolerance of 0 works.
	p += CadPoint(1, 1, 1);
	p -= Vector3(0, 0, 1);
	p *= 2.0;
	p /= 4.0;
	EXPECT_TRUE(Near(p, CadPoint(1, 1.5, 1.5), 0.0));

	CadPoint q(7, 8, 9);
	EXPECT_EQ(q.GetCoordinate(0), 7);
	EXPECT_EQ(q.GetCoordinate(1), 8);
	EXPECT_EQ(q.GetCoordinate(2), 9);
	// An index other than 0 or 1 yields z, even a negative one. The accessor returns a reference,
	// so the addresses can be compared here and x can be written through it below.
	EXPECT_EQ(&q.GetCoordinate(7), &q.Z());
	EXPECT_EQ(&q.GetCoordinate(-1), &q.Z());
	q.GetCoordinate(0) = 1;
	EXPECT_EQ(q.GetX(), 1);
}

TEST(CadPoint, DividingByZeroRaisesNothing)
{
	// IEEE division gives 1 / 0 = +infinity, -1 / 0 = -infinity and 0 / 0 = NaN, so callers get
	// these values instead of an exception.
	const CadPoint p = CadPoint(1, -1, 0) / 0.0;
	EXPECT_TRUE(std::isinf(p.GetX()) && p.GetX() > 0);
	EXPECT_TRUE(std::isinf(p.GetY()) && p.GetY() < 0);
	EXPECT_TRUE(std::isnan(p.GetZ()));
}

TEST(CadPoint, MatrixProductsTakeThePointAsAColumnWithoutDividingByW)
{
	// Translation in the fourth column, a projective fourth row that must be ignored.
	const Matrix4x4 m(2, 0, 0, 5, 0, 3, 0, 6, 0, 0, 4, 7, 9, 9, 9, 9);
	// x = 2 + 5 = 7, y = 3 + 6 = 9, z = 4 + 7 = 11. The fourth row would make w = 36; dividing by
	// it would give 7 / 36 for x.
	EXPECT_TRUE(Near(CadPoint(1, 1, 1) * m, CadPoint(7, 9, 11), 0.0));
	CadPoint p(1, 1, 1);
	p *= m;
	EXPECT_TRUE(Near(p, CadPoint(7, 9, 11), 0.0));

	const Matrix3x3 r(0, -1, 0, 1, 0, 0, 0, 0, 2);
	EXPECT_TRUE(Near(CadPoint(1, 2, 3) * r, CadPoint(-2, 1, 6), 0.0));
	// In place, y still needs the old x: the second row gives y = x = 1, but if the new x of -2
	// were stored first, y would become -2.
	CadPoint q(1, 2, 3);
	q *= r;
	EXPECT_TRUE(Near(q, CadPoint(-2, 1, 6), 0.0));
}

TEST(CadPoint, OffsetPolar)
{
	CadPoint p(1, 1, 1);
	// Without an elevation the offset stays in plan: y grows by 2 and z keeps its 1.
	p.OffsetPolar(2.0, HalfPi);
	EXPECT_TRUE(Near(p, CadPoint(1, 3, 1), 1e-15));
	CadPoint q;
	q.OffsetPolar(2.0, 0.0, Pi / 4.0);
	EXPECT_TRUE(Near(q, CadPoint(std::sqrt(2.0), 0, std::sqrt(2.0)), 1e-15));
	// The horizontal length is |r cos e|: an elevation past the vertical does not reverse the plan direction.
	CadPoint r;
	r.OffsetPolar(1.0, 0.0, Pi);
	EXPECT_TRUE(Near(r, CadPoint(1, 0, 0), 1e-15));
}

TEST(CadPoint, HostRecordsInAndOut)
{
	HostVertex3D vertex;
	// The header is filled with a nonzero pattern so that a coordinate read from the wrong offset
	// would not pass for 1, 2 or 3.
	for (UInt8& b : vertex.header)
		b = 0xAB;
	vertex.x = 1;
	vertex.y = 2;
	vertex.z = 3;
	EXPECT_TRUE(Near(CadPoint(vertex), CadPoint(1, 2, 3), 0.0));
	EXPECT_TRUE(Near(CadPoint(&vertex), CadPoint(1, 2, 3), 0.0));
	const double xyz[3] = {4, 5, 6};
	EXPECT_TRUE(Near(CadPoint(xyz), CadPoint(4, 5, 6), 0.0));
	const HostCoord2D plan = {7, 8};
	EXPECT_TRUE(Near(CadPoint(plan), CadPoint(7, 8, 0), 0.0));
	EXPECT_TRUE(Near(CadPoint(plan, 9), CadPoint(7, 8, 9), 0.0));

	CadPoint p(1, 1, 1);
	// Assigning a plan coordinate clears z instead of keeping the old 1; Set2D below does the same
	// to a z of 6.
	p = plan;
	EXPECT_TRUE(Near(p, CadPoint(7, 8, 0), 0.0));
	p = vertex;
	EXPECT_TRUE(Near(p, CadPoint(1, 2, 3), 0.0));
	p = xyz;
	EXPECT_TRUE(Near(p, CadPoint(4, 5, 6), 0.0));
	p.Set2D(plan);
	EXPECT_TRUE(Near(p, CadPoint(7, 8, 0), 0.0));

	HostCoord2D out2 = {};
	HostCoord3D out3 = {};
	double outArray[3] = {};
	const CadPoint source(1.5, 2.5, 3.5);
	source.Get2D(out2);
	source.Get3D(out3);
	source.Get3D(outArray);
	EXPECT_EQ(out2.x, 1.5);
	EXPECT_EQ(out2.y, 2.5);
	EXPECT_EQ(out3.z, 3.5);
	EXPECT_EQ(outArray[2], 3.5);
}

// A derived point with its own heap state: deleting it through CadPoint* must run its destructor.
class NamedPoint : public CadPoint {
public:
	NamedPoint(const CadPoint& p, std::string name) : CadPoint(p), name(std::move(name)) {}
	NamedPoint* Clone() const override { return new NamedPoint(*this); }
	std::string name;
};

TEST(CadPoint, ClonesAreDeletedThroughTheBase)
{
	// Sixty-four characters exceed what common string implementations store inline, so the clone
	// owns a heap block that a skipped destructor would leak.
	const NamedPoint named(CadPoint(1, 2, 3), std::string(64, 'n'));
	// The call goes through the base type: if Clone were not virtual, it would yield a plain
	// CadPoint and the cast below would give null.
	std::unique_ptr<CadPoint> clone(static_cast<const CadPoint&>(named).Clone());
	ASSERT_NE(dynamic_cast<NamedPoint*>(clone.get()), nullptr);
	EXPECT_EQ(dynamic_cast<NamedPoint*>(clone.get())->name, named.name);
	EXPECT_TRUE(Near(*clone, CadPoint(1, 2, 3), 0.0));
}

TEST(CadPoint, CloneFailsWithTheHostsOutOfMemoryException)
{
	const Int64 live = BMTest::LivePointerCount();
	const CadPoint p(1, 2, 3);
	BMTest::FailNextAllocation();
	EXPECT_THROW(std::unique_ptr<CadPoint> clone(p.Clone()), GS::OutOfMemoryException);
	// The failure switch is global, so it is cleared before anything else allocates.
	BMTest::ClearFailures();
	EXPECT_EQ(BMTest::LivePointerCount(), live);
	std::unique_ptr<CadPoint> clone(p.Clone());
	// A successful clone raises the count by one. This shows that clones are counted at all,
	// without which the unchanged count after the failure would prove nothing.
	EXPECT_EQ(BMTest::LivePointerCount(), live + 1);
}

TEST(AxisIndex, SuccessorWrapsFromZToX)
{
	AxisIndex axis;
	EXPECT_EQ(axis, 0);
	EXPECT_EQ(axis.Next(), 1);
	EXPECT_EQ(AxisIndex(2).Next(), 0);
	++axis;
	++axis;
	EXPECT_EQ(axis, 2);
	// The postfix form returns the old value, 2, while the index itself wraps to 0.
	EXPECT_EQ(axis++, 2);
	EXPECT_EQ(axis, 0);
}

// Equal as numbers and in sign (a zero's too); any NaN matches any NaN.
bool SameValue(double a, double b)
{
	// NaN == NaN is false and 0.0 == -0.0 is true, so == alone would reject matching NaNs and
	// accept zeros of opposite sign.
	return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// The inlined product against the matrix read element by element through its checked access, on
// random values and on rows of zeros of either sign, infinities, NaNs and numbers near the ends of the
// range; through a reference as well, as a loop over points calls it.
TEST(CadPoint, Matrix3x3ProductEqualsThePlainRowSumsOnThousandsOfPoints)
{
	std::mt19937_64 engine = testing::SeededEngine(1403);
	std::uniform_real_distribution<double> unit(-1e3, 1e3);
	const double special[] = {0.0, -0.0, 1.0, -1.0, 1e308, -1e308, 4.9e-324, -2.2e-308,
							  HUGE_VAL, -HUGE_VAL, std::nan(""), 1e-300};
	std::uniform_int_distribution<std::size_t> pick(0, sizeof special / sizeof special[0] - 1);
	// Three rounds in four use ordinary numbers only. In each fourth round about half of the
	// twelve values drawn are special, so they meet ordinary factors as well as each other.
	auto value = [&](int round) { return round % 4 == 3 && engine() % 2 == 0 ? special[pick(engine)] : unit(engine); };
	for (int round = 0; round < 6000; ++round) {
		Matrix3x3 m;
		for (UInt16 r = 0; r < 3; ++r) {
			for (UInt16 c = 0; c < 3; ++c)
				m.At(r, c) = value(round);
		}
		const CadPoint p(value(round), value(round), value(round));
		// The terms are added from left to right, and the product has to keep that order: 1e308 +
		// 1e308 - 1e308 overflows to infinity this way, but adding the last two first leaves
		// 1e308.
		double expected[3];
		for (UInt16 r = 0; r < 3; ++r)
			expected[r] = m.At(r, 0) * p.GetX() + m.At(r, 1) * p.GetY() + m.At(r, 2) * p.GetZ();
		// The in-place product works on a copy, so p still holds its original coordinates for the
		// second form.
		CadPoint q(p);
		CadPoint& alias = q;
		alias *= m;
		const CadPoint product = p * m;
		for (const CadPoint* result : {static_cast<const CadPoint*>(&q), &product}) {
			ASSERT_TRUE(SameValue(result->GetX(), expected[0])) << round;
			ASSERT_TRUE(SameValue(result->GetY(), expected[1])) << round;
			ASSERT_TRUE(SameValue(result->GetZ(), expected[2])) << round;
		}
	}
}

}  // namespace cad_point_test
}  // namespace
}  // namespace morvanix
