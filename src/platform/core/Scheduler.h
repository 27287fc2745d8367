#pragma once
// Pending waits of every timed routine in one time-ordered queue, drained
// once per frame after OnUpdate.
#include <cstdint>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/SlotTable.h"

namespace zarn {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes ownership and runs the routine up to its first wait.
  void Start(Component& owner, Routine routine);
  void EnqueueWait(Routine::Handle h, double seconds);
  void EnqueueFrame(Routine::Handle h);
  // The game time and frame that new waits count from; set at the start of every frame.
  void SetClock(double now, int frame) {
    now_ = now;
    frame_ = frame;
  }
  // Resumes every routine whose wait has expired at game time `now`.
  void Drain(double now, int frame);
  // Destroys every routine `owner` started.
  void DestroyAllOf(Component& owner);
  [[nodiscard]] std::size_t pendingCount() const;
  [[nodiscard]] std::size_t liveCount() const { return slots_.liveCount(); }

 private:
  struct Slot {
    Routine::Handle h{};
    std::uint32_t serial = 0;
  };
  struct Pending {
    double due;
    std::uint64_t seq;  // start order of the routine
    int frame;          // frame in which the wait began
    std::uint32_t slot;
    std::uint32_t serial;
  };
  struct Later {
    bool operator()(const Pending& a, const Pending& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  // Timed waits sit in a wheel of buckets of kBucketWidth seconds: a wait is
  // an append and a frame visits only the buckets it passed. Waits beyond the
  // wheel's horizon wait in a heap until they come within it.
  static constexpr double kBucketWidth = 1.0 / 128;
  static constexpr std::int64_t kSlots = 4096;  // a 32 s horizon
  [[nodiscard]] static std::int64_t TickOf(double t);
  void Insert(const Pending& p);
  void Resume(std::uint32_t slot);
  void Finish(std::uint32_t slot);
  [[nodiscard]] Pending MakePending(Routine::Handle h, double due) const;

  SlotTable<Slot> slots_;
  std::vector<std::vector<Pending>> wheel_ = std::vector<std::vector<Pending>>(kSlots);
  // Storage of drained buckets, handed to the next bucket that fills: the
  // wheel turns once in 32 s, so a bucket's own storage would wait that long
  // to be reused and every bucket would reach the heap once.
  std::vector<std::vector<Pending>> spare_;
  static constexpr std::size_t kRestock = 16;
  std::size_t bucketRoom_ = 0;  // the largest storage a drained bucket had
  void Restock();
  std::int64_t cursor_ = 0;  // every tick before this one has been drained
  std::size_t pending_ = 0;
  std::vector<Pending> overflow_;  // heap, earliest due first
  std::vector<Pending> nextFrame_;
  std::vector<Pending> ready_;
  std::vector<Pending> carry_;
  std::uint64_t nextSeq_ = 1;
  std::uint32_t nextSerial_ = 1;
  double now_ = 0;
  int frame_ = 0;
};

}  // namespace zarn
