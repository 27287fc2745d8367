#pragma once
// A table of slots that keeps its indices stable: a removed entry leaves a
// hole that the next Add fills again, so the index handed out stays the
// entry's name for as long as it lives. Objects, components, routines,
// physics proxies and bodies, and navigation agents all live in one.
//
//   SlotTable<Body, int> bodies;
//   const int b = bodies.Add(Body{...});
//   bodies[b].dirty = true;
//   Body gone = bodies.Remove(b);  // the slot is empty before `gone` dies
//
// Free slots hold a default-constructed T; whoever iterates the slots tells a
// free one from its contents (a null owner, a zero serial).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace zarn {

template <class T, class Index = std::uint32_t>
class SlotTable {
 public:
  // Puts `value` into a free slot, or a new one at the end.
  Index Add(T value = T{}) {
    if (!free_.empty()) {
      const Index i = free_.back();
      free_.pop_back();
      slots_[static_cast<std::size_t>(i)] = std::move(value);
      return i;
    }
    slots_.push_back(std::move(value));
    return static_cast<Index>(slots_.size() - 1);
  }

  // Empties slot `i` and hands its old contents back. The slot is already
  // free while they are destroyed, so a destructor that looks the entry up
  // finds nothing.
  T Remove(Index i) {
    T old = std::exchange(slots_[static_cast<std::size_t>(i)], T{});
    free_.push_back(i);
    return old;
  }

  [[nodiscard]] T& operator[](Index i) { return slots_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] const T& operator[](Index i) const { return slots_[static_cast<std::size_t>(i)]; }
  // The slot, or null for an index the table never handed out.
  [[nodiscard]] T* TryGet(Index i) {
    if constexpr (std::is_signed_v<Index>)
      if (i < 0) return nullptr;
    return static_cast<std::size_t>(i) < slots_.size() ? &slots_[static_cast<std::size_t>(i)]
                                                       : nullptr;
  }
  [[nodiscard]] const T* TryGet(Index i) const { return const_cast<SlotTable*>(this)->TryGet(i); }

  // Every slot, free ones included.
  [[nodiscard]] std::size_t slotCount() const { return slots_.size(); }
  [[nodiscard]] std::size_t liveCount() const { return slots_.size() - free_.size(); }
  [[nodiscard]] auto begin() { return slots_.begin(); }
  [[nodiscard]] auto end() { return slots_.end(); }
  [[nodiscard]] auto begin() const { return slots_.begin(); }
  [[nodiscard]] auto end() const { return slots_.end(); }
  [[nodiscard]] T* data() { return slots_.data(); }

 private:
  std::vector<T> slots_;
  std::vector<Index> free_;
};

}  // namespace zarn
