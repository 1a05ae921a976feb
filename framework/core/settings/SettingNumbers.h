// Doubles truncated toward zero into the settings' integers. Casting a double outside the target's
// range is undefined, so the value is clamped to the range first; NaN gives 0.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

inline Int32 TruncateToInt32(double value)
{
	if (std::isnan(value))
		return 0;
	if (value <= -2147483648.0)
		return INT32_MIN;
	if (value >= 2147483647.0)
		return INT32_MAX;
	return static_cast<Int32>(value);
}

inline Int64 TruncateToInt64(double value)
{
	if (std::isnan(value))
		return 0;
	if (value <= -9223372036854775808.0)
		return INT64_MIN;
	if (value >= 9223372036854775808.0)
		return INT64_MAX;
	return static_cast<Int64>(value);
}

// The low 32 bits, as a two's complement value.
inline Int32 Low32(Int64 value)
{
	return static_cast<Int32>(static_cast<UInt32>(static_cast<UInt64>(value)));
}

}  // namespace morvanix
