#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine Fade(float sec, bool val, float time) {
//     co_await Wait(sec);
//     fade->CustomeFade(val, time);
//   }
//   ... StartRoutine(Fade(2, true, 0.7f));
//
// A routine is owned by the component that started it and dies with it; it
// is never cancelled otherwise. Waits count game time; routines whose waits
// expire in the same frame resume in the order in which they were started.
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace zarn {

class Component;

class Routine {
 public:
  struct promise_type {
    Component* owner = nullptr;
    std::uint32_t slot = 0;
    // The owner's routines in start order, a ring of scheduler slots.
    std::uint32_t prevOfOwner = 0;
    std::uint32_t nextOfOwner = 0;
    std::uint64_t startSeq = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    // Coroutine frames come from a pool of size classes: starting and ending
    // routines does not touch the general heap once the pool is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine over to the scheduler.
  [[nodiscard]] Handle release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  Handle h_{};
};

// Awaitable: resume after `seconds` of game time; 0 or less resumes in the next frame.
struct Wait {
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Awaitable: resume in the next frame, even while game time is frozen.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace zarn
