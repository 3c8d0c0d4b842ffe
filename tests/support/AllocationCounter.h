#pragma once
// Counts heap allocations by replacing the global operator new and delete: for tests and benchmarks that
// check "no allocation in steady state". Include it in exactly one file of a test or benchmark program,
// then compare AllocationCount() before and after the work being measured.
//
// Every form of new and delete is replaced, nothrow and array forms included: the address sanitizer
// reports memory freed through a form other than the one that made it.
// Other files of the same program read the count through AllocationCount.h.
#include "tests/support/AllocationCount.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
    counting::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    counting::allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
