#pragma once
// Heap allocations made by this benchmark executable so far, counted by its own global
// operator new: by every thread, or by the calling one alone (a frame's own allocations,
// without those of helper threads such as the preference store's writer).

namespace lv::bench {

long long AllocationCount();
long long ThreadAllocationCount();

}  // namespace lv::bench
