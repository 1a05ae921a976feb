// Points through the framework's matrices and leveller beside Eigen doing the same arithmetic on the
// same coordinates: Eigen is the floor that shows per-point temporaries, dispatch or checked access.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <random>
#include <vector>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/transforms/Matrix4x4.h"
#include "framework/geometry/basics/Vector3.h"

namespace {

using morvanix::CadPoint;
using morvanix::Leveller;
using morvanix::Matrix3x3;
using morvanix::Matrix4x4;
using morvanix::Vector3;

// The fixed seed gives the same coordinates on each call, so the framework and Eigen work on equal
// input.
std::vector<CadPoint> Points(std::size_t count)
{
	std::mt19937_64 engine(8);
	std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
	std::vector<CadPoint> points;
	points.reserve(count);
	for (std::size_t i = 0; i < count; ++i) {
		// Separate declarators are evaluated from left to right. Drawn as arguments of one call,
		// the three numbers could come in any order, and the points would then depend on the
		// compiler.
		const double x = coordinate(engine), y = coordinate(engine), z = coordinate(engine);
		points.emplace_back(x, y, z);
	}
	return points;
}

std::vector<Eigen::Vector3d> EigenPoints(const std::vector<CadPoint>& points)
{
	std::vector<Eigen::Vector3d> out;
	out.reserve(points.size());
	for (const CadPoint& p : points)
		out.emplace_back(p.GetX(), p.GetY(), p.GetZ());
	return out;
}

// A rotation with a small translation: repeated application keeps the values finite.
Matrix4x4 Transform4()
{
	Matrix4x4 m = Matrix4x4::RotationZ(0.3).Multiply(Matrix4x4::RotationX(0.2));
	// The offsets go into the fourth column of the first three rows, where a matrix applied to
	// column vectors keeps its translation.
	m.At(0, 3) = 0.001;
	m.At(1, 3) = -0.002;
	m.At(2, 3) = 0.003;
	return m;
}

Matrix3x3 Transform3()
{
	return Matrix3x3::RotationZ(0.3).Multiply(Matrix3x3::RotationX(0.2));
}

// The counter is multiplied by the iterations, divided by the time and then inverted, which leaves
// time / (points * iterations). A round of 1,000 points in 2.4 µs shows as 2.4n. It holds only if
// the first argument is the number of points handled per round.
void PerPoint(benchmark::State& state)
{
	// Seconds per point, shown with its SI prefix (2.4n is 2.4 ns).
	state.counters["per_point"] = benchmark::Counter(static_cast<double>(state.range(0)),
													 benchmark::Counter::kIsIterationInvariantRate |
														 benchmark::Counter::kInvert);
	state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Matrix4x4(benchmark::State& state)
{
	std::vector<CadPoint> points = Points(static_cast<std::size_t>(state.range(0)));
	const Matrix4x4 m = Transform4();
	for (auto _ : state) {
		// Points are changed in place, so each round starts from the results of the last. This is
		// why the matrix must not scale: a factor of 1.01 would overflow a double well before
		// 100,000 rounds.
		for (CadPoint& p : points)
			p *= m;
		benchmark::ClobberMemory();
	}
	PerPoint(state);
}

void BM_EigenMatrix4d(benchmark::State& state)
{
	std::vector<Eigen::Vector3d> points = EigenPoints(Points(static_cast<std::size_t>(state.range(0))));
	// The map names the row-major layout because Eigen's own default is by columns, and without it
	// the matrix would arrive transposed. Assigning to a Matrix4d copies the values while the
	// temporary still lives; keeping the map itself would leave it pointing at a dead object.
	const Eigen::Matrix4d m = Eigen::Map<const Eigen::Matrix<double, 4, 4, Eigen::RowMajor>>(Transform4().Data());
	for (auto _ : state) {
		// The appended 1 brings in the translation. The fourth component is dropped without a
		// division, which is right as long as the matrix's last row is 0, 0, 0, 1.
		for (Eigen::Vector3d& p : points)
			p = (m * p.homogeneous()).head<3>();
		benchmark::ClobberMemory();
	}
	PerPoint(state);
}

void BM_Matrix3x3(benchmark::State& state)
{
	std::vector<CadPoint> points = Points(static_cast<std::size_t>(state.range(0)));
	const Matrix3x3 m = Transform3();
	for (auto _ : state) {
		for (CadPoint& p : points)
			p *= m;
		benchmark::ClobberMemory();
	}
	PerPoint(state);
}

void BM_EigenMatrix3d(benchmark::State& state)
{
	std::vector<Eigen::Vector3d> points = EigenPoints(Points(static_cast<std::size_t>(state.range(0))));
	const Eigen::Matrix3d m = Eigen::Map<const Eigen::Matrix<double, 3, 3, Eigen::RowMajor>>(Transform3().Data());
	for (auto _ : state) {
		// Eigen evaluates a matrix product into a temporary before assigning it, so the point may
		// stand on both sides.
		for (Eigen::Vector3d& p : points)
			p = m * p;
		benchmark::ClobberMemory();
	}
	PerPoint(state);
}

// Both levelling benchmarks take their leveller from here, so the matrix built for Eigen describes
// the same map.
Leveller BenchLeveller()
{
	return Leveller(Vector3(0.3, -0.5, 0.8), 0.4, 1e-5);
}

void BM_LevellerLevel(benchmark::State& state)
{
	std::vector<CadPoint> points = Points(static_cast<std::size_t>(state.range(0)));
	const Leveller leveller = BenchLeveller();
	for (auto _ : state) {
		for (CadPoint& p : points)
			leveller.Level(p);
		benchmark::ClobberMemory();
	}
	PerPoint(state);
}

// The leveller's whole map as one matrix: the images of the unit vectors are its columns.
void BM_EigenLevelMatrix3d(benchmark::State& state)
{
	std::vector<Eigen::Vector3d> points = EigenPoints(Points(static_cast<std::size_t>(state.range(0))));
	const Leveller leveller = BenchLeveller();
	Eigen::Matrix3d m;
	// The comparisons turn into 0 or 1, so column 1 levels (0, 1, 0). Three images describe the
	// whole map only if it is linear and has no offset, since m * p adds them up weighted by x, y
	// and z.
	for (int column = 0; column < 3; ++column) {
		CadPoint unit(column == 0, column == 1, column == 2);
		leveller.Level(unit);
		m.col(column) = Eigen::Vector3d(unit.GetX(), unit.GetY(), unit.GetZ());
	}
	for (auto _ : state) {
		for (Eigen::Vector3d& p : points)
			p = m * p;
		benchmark::ClobberMemory();
	}
	PerPoint(state);
}

// As three doubles apiece, 1,000 points take 24 KB and stay in the near caches, while 1,000,000
// take 24 MB, so that moving memory counts as well.
BENCHMARK(BM_Matrix4x4)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_EigenMatrix4d)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_Matrix3x3)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_EigenMatrix3d)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_LevellerLevel)->Arg(1000)->Arg(1000000);
BENCHMARK(BM_EigenLevelMatrix3d)->Arg(1000)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
