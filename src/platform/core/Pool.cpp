#include "platform/core/Pool.h"

#include <new>

namespace zarn {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kLine = 64;

std::size_t ClassOf(std::size_t size) {
  return (size + SizeClassPool::kGrain - 1) / SizeClassPool::kGrain;
}
}  // namespace

void* SizeClassPool::Take(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) return ::operator new(size);
  if (Node* n = free_[c]) {
    free_[c] = n->next;
    return n;
  }
  const std::size_t block = c * kGrain;
  Carve& k = carve_[c];
  if (static_cast<std::size_t>(k.end - k.next) < block) {
    // The rest of the old chunk (less than one block) is left unused. Chunks
    // start on a cache line, so a block of 64 bytes is one line.
    const std::size_t blocks = kChunk / block;
    k.next = static_cast<char*>(::operator new (blocks* block, std::align_val_t{kLine}));
    k.end = k.next + blocks * block;
  }
  void* p = k.next;
  k.next += block;
  return p;
}

void SizeClassPool::Give(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t c = ClassOf(size);
  if (!kPooled || c >= kClasses) {
    ::operator delete(p);
    return;
  }
  auto* n = static_cast<Node*>(p);
  n->next = free_[c];
  free_[c] = n;
}

SizeClassPool& ComponentPool() {
  static auto* pool = new SizeClassPool();  // outlives every engine
  return *pool;
}

SizeClassPool& RoutineFramePool() {
  static auto* pool = new SizeClassPool();
  return *pool;
}

}  // namespace zarn
