/*
 * Wraps the compiler's atomic built-ins with sequentially consistent ordering, so no concurrent
 * update is lost.
 */
#include "platform/gsroot/Atomic.h"

Int32 GSAtomicIncrement(volatile Int32* value)
{
	return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

Int32 GSAtomicDecrement(volatile Int32* value)
{
	return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
