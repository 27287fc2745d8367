#pragma once
// Random player input for soak runs (`zarn run --monkey`): it walks, looks
// around, presses every bound key and button, moves the controller's
// sticks, touches the screen, clicks the controls the UI shows and pauses
// and resumes, at the pace of a restless player. The same seed gives the
// same input, frame by frame.
#include <cstdint>
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"

namespace zarn {

// A small generator of our own: std:: distributions differ between
// standard libraries, and a seed must replay the same run everywhere.
class MonkeyRandom {
 public:
  explicit MonkeyRandom(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next();
  // A whole number in [0, n); 0 for n of 0.
  int Below(int n);
  // True with probability 1 / n.
  bool OneIn(int n) { return Below(n) == 0; }
  // A real number in [lo, hi).
  float Between(float lo, float hi);

 private:
  std::uint64_t s_;
};

class MonkeyInput : public InputSource {
 public:
  // The controls the player can press are those `bindings` name, and the
  // mouse buttons and Escape.
  MonkeyInput(std::uint64_t seed, const InputBindings& bindings);

  void Poll(DeviceState& state) override;

  // What it has done so far.
  struct Counts {
    long presses = 0, clicks = 0, touches = 0, pauses = 0, moves = 0;
  };
  [[nodiscard]] const Counts& counts() const { return counts_; }

 private:
  struct Hold {
    Control control;
    int frames;
  };
  void Release(DeviceState& state);
  void Press(DeviceState& state, Control c, int frames);
  void Walk(DeviceState& state);
  void Look(DeviceState& state);
  void ClickSomething(DeviceState& state);
  void Touch(DeviceState& state);

  MonkeyRandom rnd_;
  std::vector<Control> controls_;
  std::vector<Hold> held_;
  std::vector<Control> walk_;  // the four walking keys, when bound
  Vec2 look_{0, 0};            // the mouse's velocity in pixels a frame
  int walkFrames_ = 0;
  int touchFrames_ = 0;
  int resumeIn_ = 0;  // frames until the monkey's pause is ended again
  Vec2 touchAt_{0, 0};
  Counts counts_;
};

}  // namespace zarn
