// Small checks shared by the tests of points, vectors, matrices and rotaters.
#pragma once

#include <gtest/gtest.h>

#include <random>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/Vector3.h"

namespace morvanix::testing {

// Returns a result object so that EXPECT_TRUE prints both points on failure. The limit is
// inclusive: a tolerance of 0 demands a distance of exactly zero, and a NaN distance fails.
inline ::testing::AssertionResult Near(const CadPoint& actual, const CadPoint& expected, double tolerance)
{
	if (actual.Distance(expected) <= tolerance)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "(" << actual.GetX() << ", " << actual.GetY() << ", " << actual.GetZ()
										 << ") is not within " << tolerance << " of (" << expected.GetX() << ", "
										 << expected.GetY() << ", " << expected.GetZ() << ")";
}

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, double tolerance)
{
	return Near(actual.ToPoint(), expected.ToPoint(), tolerance);
}

// Fixed seeds: every run draws the same cases.
inline std::mt19937_64 SeededEngine(unsigned seed)
{
	return std::mt19937_64(seed);
}

inline CadPoint RandomPoint(std::mt19937_64& engine, double range)
{
	std::uniform_real_distribution<double> coordinate(-range, range);
	// Drawn in separate declarators to fix the order x, y, z. As constructor arguments the calls
	// could run in any order, and one seed could give different points on different compilers.
	const double x = coordinate(engine), y = coordinate(engine), z = coordinate(engine);
	return CadPoint(x, y, z);
}

}  // namespace morvanix::testing
