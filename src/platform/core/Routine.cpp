#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

namespace zarn {
namespace {

// Size-class pool for coroutine frames. Frames are freed to their class and
// reused; only the first frames of a class reach the general heap.
class FramePool {
 public:
  static constexpr std::size_t kGrain = 64;
  static constexpr std::size_t kClasses = 32;  // up to 2 KiB
  void* Take(std::size_t size) {
    const std::size_t c = (size + kGrain - 1) / kGrain;
    if (c >= kClasses) return ::operator new(size);
    if (Node* n = free_[c]) {
      free_[c] = n->next;
      return n;
    }
    return ::operator new(c* kGrain);
  }
  void Give(void* p, std::size_t size) {
    const std::size_t c = (size + kGrain - 1) / kGrain;
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    auto* n = static_cast<Node*>(p);
    n->next = free_[c];
    free_[c] = n;
  }

 private:
  struct Node {
    Node* next;
  };
  std::array<Node*, kClasses> free_{};
};

FramePool& Pool() {
  static FramePool* pool = new FramePool();  // outlives every engine
  return *pool;
}

constexpr double kTimeEpsilon = 1e-6;
// The most room a restocked bucket starts with.
constexpr std::size_t kRestockRoom = 1024;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  return Pool().Take(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  Pool().Give(p, size);
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    if (owner) {
      if (Engine* eng = Engine::tryCurrent()) eng->ReportFault(*owner, "routine", e.what());
    } else {
      log::Error(std::string("fault in routine: ") + e.what());
    }
  } catch (...) {
    log::Error("fault in routine: unknown exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}
Routine::~Routine() {
  if (h_) h_.destroy();
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
  Engine::current().scheduler().EnqueueWait(h, seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  Engine::current().scheduler().EnqueueFrame(h);
}

RoutineScheduler::RoutineScheduler() {
  spare_.reserve(kSlots + kRestock);
}

void RoutineScheduler::Restock() {
  // More buckets hold waits than ever before: a few at once, each with room
  // for the fullest bucket so far (within reason: one burst of waits must
  // not size every bucket after it), so that the next highs find one ready.
  for (std::size_t i = 0; i < kRestock; ++i) {
    spare_.emplace_back();
    spare_.back().reserve(std::clamp<std::size_t>(bucketRoom_, 16, kRestockRoom));
  }
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : slots_)
    if (s.h) s.h.destroy();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  const std::uint32_t slot = slots_.Add({h, nextSerial_++});
  auto& p = h.promise();
  p.owner = &owner;
  p.slot = slot;
  p.startSeq = nextSeq_++;
  owner.routines_.push_back(slot);
  Resume(slot);
}

RoutineScheduler::Pending RoutineScheduler::MakePending(Routine::Handle h, double due) const {
  const auto& p = h.promise();
  return {due, p.startSeq, frame_, p.slot, slots_[p.slot].serial};
}

std::int64_t RoutineScheduler::TickOf(double t) {
  // A wait longer than the game can run (Wait(1e30), an endless one) sits
  // at a tick the wheel never reaches.
  constexpr double kFar = 0x1p62;
  const double tick = std::floor(t / kBucketWidth);
  return tick < kFar ? static_cast<std::int64_t>(tick) : static_cast<std::int64_t>(kFar);
}

void RoutineScheduler::Insert(const Pending& p) {
  std::int64_t tick = std::max(TickOf(p.due), cursor_);
  if (tick - cursor_ >= kSlots) {
    overflow_.push_back(p);
    std::push_heap(overflow_.begin(), overflow_.end(), Later{});
    return;
  }
  auto& bucket = wheel_[static_cast<std::size_t>(tick % kSlots)];
  if (bucket.capacity() == 0) {
    if (spare_.empty()) Restock();
    bucket.swap(spare_.back());
    spare_.pop_back();
    // Storage from the first turns may be smaller than buckets have come to
    // need; growing it here, before it fills, keeps the growth to once.
    const std::size_t room = std::min(bucketRoom_, kRestockRoom);
    if (bucket.capacity() < room) bucket.reserve(room);
  }
  bucket.push_back(p);
}

void RoutineScheduler::EnqueueWait(Routine::Handle h, double seconds) {
  if (!(seconds > 0)) {  // NaN as well: no time at all
    EnqueueFrame(h);
    return;
  }
  ++pending_;
  Insert(MakePending(h, now_ + seconds));
}

void RoutineScheduler::EnqueueFrame(Routine::Handle h) {
  nextFrame_.push_back(MakePending(h, now_));
}

void RoutineScheduler::Drain(double now, int frame) {
  ready_.clear();
  carry_.clear();
  auto take = [&](const Pending& p) {
    // A wait never resumes inside the frame (or the call) that started it.
    if (p.due <= now + kTimeEpsilon && p.frame < frame) {
      ready_.push_back(p);
      --pending_;
    } else {
      carry_.push_back(p);
    }
  };
  const std::int64_t nowTick = TickOf(now + kTimeEpsilon);
  if (nowTick >= cursor_) {
    const std::int64_t last = std::min(nowTick, cursor_ + kSlots - 1);
    for (std::int64_t t = cursor_; t <= last; ++t) {
      auto& bucket = wheel_[static_cast<std::size_t>(t % kSlots)];
      if (bucket.empty()) continue;
      for (const Pending& p : bucket) take(p);
      bucket.clear();
      bucketRoom_ = std::max(bucketRoom_, bucket.capacity());
      spare_.push_back(std::move(bucket));
      bucket = {};
    }
    cursor_ = nowTick;
  }
  // Waits from the heap that have come within the horizon move to the wheel.
  while (!overflow_.empty() && TickOf(overflow_.front().due) - cursor_ < kSlots) {
    std::pop_heap(overflow_.begin(), overflow_.end(), Later{});
    Pending p = overflow_.back();
    overflow_.pop_back();
    take(p);
  }
  for (const Pending& p : carry_) Insert(p);

  std::size_t keep = 0;
  for (const Pending& p : nextFrame_) {
    if (p.frame < frame)
      ready_.push_back(p);
    else
      nextFrame_[keep++] = p;
  }
  nextFrame_.resize(keep);
  std::sort(ready_.begin(), ready_.end(),
            [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
  // The frames and owners of many routines are cold in the cache: fetch a
  // few ahead so that the misses overlap instead of queueing.
  constexpr std::size_t kAhead = 12;
  const std::size_t n = ready_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The slot that names a routine's frame is a miss of its own: fetch it
    // early enough that the frame's fetch below need not wait for it.
    if (i + 2 * kAhead < n) __builtin_prefetch(&slots_[ready_[i + 2 * kAhead].slot]);
    if (i + kAhead < n)
      if (Routine::Handle h = slots_[ready_[i + kAhead].slot].h) __builtin_prefetch(h.address());
    if (i + kAhead / 2 < n)
      if (Routine::Handle h = slots_[ready_[i + kAhead / 2].slot].h)
        __builtin_prefetch(h.promise().owner);
    const Pending& p = ready_[i];
    if (const Slot* s = slots_.TryGet(p.slot); s && s->serial == p.serial && s->h) Resume(p.slot);
  }
}

void RoutineScheduler::Resume(std::uint32_t slot) {
  Routine::Handle h = slots_[slot].h;
  if (FrameProbe* probe = ActiveFrameProbe())
    ProbedCall(probe, *h.promise().owner, "routine", [h] { h.resume(); });
  else
    h.resume();
  if (h.done()) Finish(slot);
}

void RoutineScheduler::Finish(std::uint32_t slot) {
  const Routine::Handle h = slots_.Remove(slot).h;
  Component* owner = h.promise().owner;
  h.destroy();
  auto& list = owner->routines_;
  auto it = std::find(list.begin(), list.end(), slot);
  if (it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

void RoutineScheduler::DestroyAllOf(Component& owner) {
  for (std::uint32_t slot : owner.routines_)
    if (slots_[slot].h) slots_.Remove(slot).h.destroy();
  owner.routines_.clear();
}

std::size_t RoutineScheduler::pendingCount() const {
  return pending_ + nextFrame_.size();
}

}  // namespace zarn
