// The host's atomic counters: increment and decrement a 32-bit value in place, answering the new
// value.
#pragma once

#include "platform/gsroot/GSTypes.h"

Int32 GSAtomicIncrement(volatile Int32* value);
Int32 GSAtomicDecrement(volatile Int32* value);
