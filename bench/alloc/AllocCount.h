#pragma once
// Heap allocations counted by the bench executables' own global operator
// new, so that a benchmark can tell whether a steady frame allocates. Only
// the executables that link AllocCount.cpp replace operator new; the game
// and the tests keep the library's.
#include <cstdint>

namespace zarn::bench {

// Allocations (every operator new and new[], on any thread) since the start.
[[nodiscard]] std::uint64_t AllocationCount();
// Bytes asked for by those allocations.
[[nodiscard]] std::uint64_t AllocatedBytes();

// While armed, every allocation also calls a function that does nothing:
// break on it in a debugger to see who allocates in a stretch that should not
// (`gdb -ex 'break zarn_bench_allocation_while_armed'`).
void ArmAllocationBreak(bool armed);

// Allocations over a stretch of code: construct before, read after.
class AllocScope {
 public:
  AllocScope() : start_(AllocationCount()) {}
  [[nodiscard]] std::uint64_t Count() const { return AllocationCount() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace zarn::bench
