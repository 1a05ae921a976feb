// The current local time from the host's time function.
#pragma once

#include "framework/core/time/Time.h"

namespace morvanix {

// The default Time when the host cannot tell the time.
Time GetCurrentTime();

} // namespace morvanix
