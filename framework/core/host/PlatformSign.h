// The platform sign written into the data blocks the system stores with the host.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

constexpr Int32 PlatformSign = 22359; // 0x5757

inline Int32 GetPlatformSign()
{
	return PlatformSign;
}

} // namespace morvanix
