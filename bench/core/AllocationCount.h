#pragma once
// Heap allocations made by this benchmark executable so far, counted by its own global
// operator new.

namespace lv::bench {

long long AllocationCount();

}  // namespace lv::bench
