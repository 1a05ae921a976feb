// Benchmarks that build and drop large tables in every iteration: glibc would hand the freed heap
// back to the system each time and the next iteration would pay page faults for all of it again —
// a cost of the machine's allocator settings, not of the code measured. Blocks up to 32 MiB come
// from the kept heap too. Baselines run alike.
#pragma once

#include <malloc.h>

namespace benchsupport {

inline const int keepHeap = mallopt(M_TRIM_THRESHOLD, 1 << 30) + mallopt(M_MMAP_THRESHOLD, 32 << 20);

}  // namespace benchsupport
