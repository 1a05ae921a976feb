// A double's bits and the double of given bits, for tests that compare doubles to the very bit
// (signed zeros, NaN payloads) or make ones no arithmetic gives.
#pragma once

#include <cstdint>
#include <cstring>

namespace doublebits {

inline std::uint64_t Bits(double value)
{
	std::uint64_t bits = 0;
	std::memcpy(&bits, &value, sizeof bits);
	return bits;
}

inline double FromBits(std::uint64_t bits)
{
	double value = 0.0;
	std::memcpy(&value, &bits, sizeof value);
	return value;
}

}  // namespace doublebits
