/*
 * Replaces the global operator new and delete of the executable so that allocations are counted.
 * The throwing forms of new go straight to Allocate or AllocateAligned, and the nothrow forms wrap
 * the same helpers and turn an exception into null. Both helpers record the request in shared
 * atomic counters before they ask the C library for memory. Since the memory comes from malloc or
 * aligned_alloc, the delete forms hand it back with free.
 */
#include "AllocCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The C linkage keeps the symbol unmangled, so a breakpoint can name it as written. The size
// arrives as its argument, for the debugger to show.
extern "C" __attribute__((noinline, used)) void zarn_bench_allocation_while_armed(
    std::size_t size) {
  // Kept out of line and with a side effect the optimiser cannot drop, so a
  // breakpoint on it always fires.
  asm volatile("" : : "r"(size) : "memory");
}

namespace {

// Relaxed: the counts are read between frames, on the thread that stepped
// them, and worker threads' allocations only have to be counted, not ordered.
std::atomic<std::uint64_t> gCount{0};
// Sums the sizes as requested, before Allocate raises zero to one or AllocateAligned rounds up.
std::atomic<std::uint64_t> gBytes{0};
// One flag for the whole process: while it is set, allocations on other threads reach the break
// function too.
std::atomic<bool> gArmed{false};

// Called once per request, ahead of the retry loop, so a request that fails in the end is still
// counted and one that is retried is not counted twice.
void Count(std::size_t size) {
  gCount.fetch_add(1, std::memory_order_relaxed);
  gBytes.fetch_add(size, std::memory_order_relaxed);
  if (gArmed.load(std::memory_order_relaxed)) zarn_bench_allocation_while_armed(size);
}

void* Allocate(std::size_t size) {
  Count(size);
  // malloc(0) may return null, which the loop would take for exhaustion, while operator new must
  // return a non-null pointer.
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    // A handler that returns is expected to have freed something, so malloc is tried again; it may
    // also throw to leave the loop.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count(size);
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + a - 1) / a * a;
  for (;;) {
    // With alignment 16, a size of 20 gives (20 + 15) / 16 * 16 = 32. A size of 0 rounds to 0, so
    // one full alignment unit is requested instead.
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

}  // namespace

namespace zarn::bench {

std::uint64_t AllocationCount() {
  return gCount.load(std::memory_order_relaxed);
}
std::uint64_t AllocatedBytes() {
  return gBytes.load(std::memory_order_relaxed);
}
void ArmAllocationBreak(bool armed) {
  gArmed.store(armed, std::memory_order_relaxed);
}

}  // namespace zarn::bench

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// Catches whatever an installed handler throws as well as bad_alloc, since an exception leaving a
// noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}

void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
