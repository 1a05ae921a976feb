// A fuzz entry's own check: a broken property ends the run as a crash the fuzzer keeps.
#pragma once

#include <cstdlib>

namespace zelfuzz {

inline void Check(bool condition)
{
	if (!condition)
		std::abort();
}

}  // namespace zelfuzz
