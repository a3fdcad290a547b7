#pragma once
// Counts every allocation of the process (operator new is replaced in AllocationCounter.cpp),
// so that a benchmark can tell how many a piece of work made.

namespace lv {

long AllocationCount();

}  // namespace lv
