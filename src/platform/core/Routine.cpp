#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProbe.h"
#include "platform/core/Log.h"
#include "platform/core/Pool.h"
#include "platform/core/Scheduler.h"

namespace zarn {
namespace {

constexpr double kTimeEpsilon = 1e-6;

// Waits that end in the same frame resume in the order their routines were
// started. A frame's wakes are many and their start numbers spread over a
// known range, so a radix sort of the numbers (three passes of 11 bits, or
// more for a long game's larger numbers) beats comparing them.
template <class T>
void SortByStart(std::vector<T>& v) {
  if (v.size() < 64) {
    std::sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.seq < b.seq; });
    return;
  }
  std::uint64_t top = 0;
  for (const T& p : v) top |= p.seq;
  static std::vector<T> scratch;  // the engine is single-threaded; reused every frame
  scratch.resize(v.size());
  constexpr int kBits = 11;
  constexpr std::size_t kBuckets = std::size_t{1} << kBits;
  std::array<std::size_t, kBuckets> count;
  std::vector<T>* from = &v;
  std::vector<T>* to = &scratch;
  for (int shift = 0; shift < 64 && (top >> shift) != 0; shift += kBits) {
    count.fill(0);
    for (const T& p : *from) ++count[(p.seq >> shift) & (kBuckets - 1)];
    std::size_t sum = 0;
    for (std::size_t& c : count) sum += std::exchange(c, sum);
    for (const T& p : *from) (*to)[count[(p.seq >> shift) & (kBuckets - 1)]++] = p;
    std::swap(from, to);
  }
  if (from != &v) v.swap(scratch);
}
// The most room a restocked bucket starts with.
constexpr std::size_t kRestockRoom = 1024;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  return RoutineFramePool().Take(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
  RoutineFramePool().Give(p, size);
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
  // Joins the end of the owner's ring.
  if (owner.firstRoutine_ == Component::kNoRoutine) {
    p.prevOfOwner = p.nextOfOwner = slot;
    owner.firstRoutine_ = slot;
  } else {
    auto& first = slots_[owner.firstRoutine_].h.promise();
    auto& last = slots_[first.prevOfOwner].h.promise();
    p.prevOfOwner = first.prevOfOwner;
    p.nextOfOwner = owner.firstRoutine_;
    last.nextOfOwner = slot;
    first.prevOfOwner = slot;
  }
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
  SortByStart(ready_);
  // The routines' frames and owners are cold in the cache, and each is found
  // through the one before it (the slot names the frame, the frame names
  // the owner). Fetching a batch one level at a time overlaps the misses of
  // the whole batch instead of waiting for them routine after routine; the
  // batch is small enough that what it fetched is still there when it runs.
  constexpr std::size_t kBatch = 128;
  const std::size_t n = ready_.size();
  auto live = [this](const Pending& p) -> Routine::Handle {
    const Slot* s = slots_.TryGet(p.slot);
    return s && s->serial == p.serial ? s->h : Routine::Handle{};
  };
  for (std::size_t first = 0; first < n; first += kBatch) {
    const std::size_t last = std::min(n, first + kBatch);
    for (std::size_t i = first; i < last; ++i)
      if (const Slot* s = slots_.TryGet(ready_[i].slot)) __builtin_prefetch(s);
    for (std::size_t i = first; i < last; ++i)
      if (Routine::Handle h = live(ready_[i])) {
        __builtin_prefetch(h.address());
        __builtin_prefetch(static_cast<const char*>(h.address()) + 64);
      }
    for (std::size_t i = first; i < last; ++i)
      if (Routine::Handle h = live(ready_[i])) {
        const Component* owner = h.promise().owner;
        __builtin_prefetch(owner);
        __builtin_prefetch(reinterpret_cast<const char*>(owner) + 64);
      }
    // Routines resumed here may start, end or destroy others: each is
    // looked up again just before it runs.
    for (std::size_t i = first; i < last; ++i)
      if (live(ready_[i])) Resume(ready_[i].slot);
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
  auto& p = h.promise();
  Component& owner = *p.owner;
  if (p.nextOfOwner == slot) {
    owner.firstRoutine_ = Component::kNoRoutine;
  } else {
    slots_[p.prevOfOwner].h.promise().nextOfOwner = p.nextOfOwner;
    slots_[p.nextOfOwner].h.promise().prevOfOwner = p.prevOfOwner;
    if (owner.firstRoutine_ == slot) owner.firstRoutine_ = p.nextOfOwner;
  }
  h.destroy();
}

void RoutineScheduler::DestroyAllOf(Component& owner) {
  const std::uint32_t first = owner.firstRoutine_;
  owner.firstRoutine_ = Component::kNoRoutine;
  if (first == Component::kNoRoutine) return;
  std::uint32_t slot = first;
  do {
    const Routine::Handle h = slots_.Remove(slot).h;
    slot = h.promise().nextOfOwner;
    h.destroy();
  } while (slot != first);
}

std::size_t RoutineScheduler::pendingCount() const {
  return pending_ + nextFrame_.size();
}

}  // namespace zarn
