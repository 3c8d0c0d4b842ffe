#pragma once
// The heap allocation count that AllocationCounter.h keeps. That header replaces the global operator new
// and so goes into exactly one file of a program; any other file of the program includes this one to
// read the count.
#include <atomic>

namespace counting {
inline std::atomic<long long> allocationCount{0};
inline long long AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }
}  // namespace counting
