#pragma once
// Memory for the objects the frame walks every time (script components,
// routine frames), taken from chunks by size class: objects made one after
// another sit one after another, so a frame that visits them in the order
// they were made reads memory in order instead of hopping over the whole
// heap. A freed block goes back to its class and is the next one handed out;
// chunks are kept for the life of the process.
//
// Single-threaded, like the engine. Under AddressSanitizer every block comes
// from the general heap instead, so that a use after free is still caught.
#include <array>
#include <cstddef>
#include <vector>

namespace zarn {

class SizeClassPool {
 public:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kClasses = 128;  // blocks up to 2 KiB; larger ones go to the heap
  static constexpr std::size_t kChunk = 64 * 1024;

  SizeClassPool() = default;
  SizeClassPool(const SizeClassPool&) = delete;
  SizeClassPool& operator=(const SizeClassPool&) = delete;

  [[nodiscard]] void* Take(std::size_t size);
  // `size` is the one given to Take.
  void Give(void* p, std::size_t size) noexcept;

 private:
  struct Node {
    Node* next;
  };
  struct Carve {
    char* next = nullptr;
    char* end = nullptr;
  };
  std::array<Node*, kClasses> free_{};
  std::array<Carve, kClasses> carve_{};
};

// The pools of the engine's hot objects; they outlive every engine.
[[nodiscard]] SizeClassPool& ComponentPool();
[[nodiscard]] SizeClassPool& RoutineFramePool();

}  // namespace zarn
