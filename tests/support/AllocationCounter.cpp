/*
 * Replaces the program's global new and delete with malloc and free, and counts the requests made
 * while counting is on. The total covers all threads, hence the atomics, and frees are not
 * subtracted.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocs{0};

void* allocate(std::size_t n) {
    if (gCounting) ++gAllocs;
    // malloc(0) may return null, which operator new would take for a failure, so at least one byte
    // is asked for.
    return std::malloc(n ? n : 1);
}
}  // namespace

namespace tbtest {
void AllocationCounter::start() {
    // Cleared before counting is switched on, so no counted request is wiped.
    gAllocs = 0;
    gCounting = true;
}
long AllocationCounter::stop() {
    gCounting = false;
    return gAllocs.load();
}
}  // namespace tbtest

// Every form of the global allocation functions, so none mixes with the library's own.
void* operator new(std::size_t n) {
    if (void* p = allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
