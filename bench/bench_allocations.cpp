// Counts allocations, so the tick benchmarks can show that a steady tick makes none.
#include <atomic>
#include <cstdlib>
#include <new>

#include "bench_scene.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Kept out of line so the compiler does not pair malloc and free across them.
__attribute__((noinline)) void* operator new(size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
  std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept {
  std::free(p);
}

long velkaro::bench::AllocationCount() {
  return gAllocations.load();
}
