/*
 * Produces one frame of random device state per Poll: expired holds are released first, then
 * walking, looking, key presses, clicks, touches, pauses, stick axes and the wheel take their
 * turn. They all draw from one generator, so adding, removing or reordering a draw shifts what
 * later frames of the same seed receive. Buttons and keys go down through Press, which records a
 * frame count, and come up when Release has counted it to zero.
 */
#include "platform/soak/MonkeyInput.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"

namespace zarn {

std::uint64_t MonkeyRandom::Next() {
  // splitmix64
  std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

int MonkeyRandom::Below(int n) {
  // An n of zero or less returns 0 without drawing, so the sequence does not advance.
  return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

float MonkeyRandom::Between(float lo, float hi) {
  // The top 53 bits are as many as a double holds exactly, so scaling by 2^-53 loses nothing.
  const double u = static_cast<double>(Next() >> 11) * 0x1p-53;
  return lo + static_cast<float>(u) * (hi - lo);
}

MonkeyInput::MonkeyInput(std::uint64_t seed, const InputBindings& bindings) : rnd_(seed) {
  // Escape is the monkey's own pause, drawn on its own: among the random
  // presses it came every few seconds and kept the game in its pause menu.
  const Control escape = Control::Of(Key::Escape);
  // Duplicates are dropped so that a control bound to several inputs is no likelier to be drawn
  // than the others.
  auto add = [this, escape](Control c) {
    if (c.valid() && c != escape &&
        std::find(controls_.begin(), controls_.end(), c) == controls_.end())
      controls_.push_back(c);
  };
  for (const VirtualInput& in : bindings.inputs()) {
    for (Control c : in.positive) add(c);
    for (Control c : in.negative) add(c);
    if (in.name == "Horizontal" || in.name == "Vertical") {
      // Walking keys are copied unfiltered; Press ignores an invalid one if it is drawn.
      walk_.insert(walk_.end(), in.positive.begin(), in.positive.end());
      walk_.insert(walk_.end(), in.negative.begin(), in.negative.end());
    }
  }
  for (int b = 0; b < kMouseButtons; ++b) add(Control::Mouse(b));
}

void MonkeyInput::Press(DeviceState& s, Control c, int frames) {
  if (!c.valid()) return;
  s.down.set(static_cast<std::size_t>(c.index));
  for (Hold& h : held_)
    if (h.control == c) {
      // A control already held keeps the longer of the two holds and is not counted as a new
      // press: with 5 frames left, a press of 1 leaves 5 and a press of 40 makes it 40.
      h.frames = std::max(h.frames, frames);
      return;
    }
  held_.push_back({c, frames});
  ++counts_.presses;
}

void MonkeyInput::Release(DeviceState& s) {
  std::size_t keep = 0;
  for (Hold& h : held_) {
    // Survivors are moved to the front in place. A hold of 3 made in one poll stays down for that
    // poll and the next two, and is cleared in the third after it.
    if (--h.frames > 0) {
      held_[keep++] = h;
    } else {
      s.down.reset(static_cast<std::size_t>(h.control.index));
    }
  }
  held_.resize(keep);
}

void MonkeyInput::Walk(DeviceState& s) {
  // The counter starts at 0, so the first poll picks a direction at once. Walking keys get the
  // same count as their hold, so Release lets them go in the very poll that chooses the next
  // direction.
  if (walk_.empty() || --walkFrames_ > 0) return;
  // A new way to walk for a second or three; now and then standing still.
  walkFrames_ = 30 + rnd_.Below(150);
  ++counts_.moves;
  if (rnd_.OneIn(5)) return;
  // Both draws may land on the same key, in which case the second changes nothing.
  const int keys = 1 + rnd_.Below(2);
  for (int i = 0; i < keys; ++i)
    Press(s, walk_[static_cast<std::size_t>(rnd_.Below(static_cast<int>(walk_.size())))],
          walkFrames_);
}

void MonkeyInput::Look(DeviceState& s) {
  // The velocity stays in force until it is redrawn, on average every 20 polls, which gives sweeps
  // instead of jitter.
  if (rnd_.OneIn(20)) look_ = {rnd_.Between(-25, 25), rnd_.Between(-12, 12)};
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  s.mousePosition.x = std::clamp(s.mousePosition.x + look_.x, 0.0f, w);
  s.mousePosition.y = std::clamp(s.mousePosition.y + look_.y, 0.0f, h);
  // At an edge the look turns back, as a hand on a mouse pad would.
  if (s.mousePosition.x <= 0 || s.mousePosition.x >= w) look_.x = -look_.x;
  if (s.mousePosition.y <= 0 || s.mousePosition.y >= h) look_.y = -look_.y;
}

void MonkeyInput::ClickSomething(DeviceState& s) {
  std::vector<const Selectable*> shown;
  if (const EventSystem* es = EventSystem::current())
    for (const Selectable* sel : es->selectables())
      if (sel && sel->IsInteractable()) shown.push_back(sel);
  // With controls on show, three clicks in four aim at one of them and the rest go anywhere on the
  // screen. With none, the one-in-four draw is skipped.
  if (!shown.empty() && !rnd_.OneIn(4)) {
    s.mousePosition = shown[static_cast<std::size_t>(rnd_.Below(static_cast<int>(shown.size())))]
                          ->screenRect()
                          .center();
  } else {
    s.mousePosition = {rnd_.Between(0, static_cast<float>(Screen::width())),
                       rnd_.Between(0, static_cast<float>(Screen::height()))};
  }
  Press(s, Control::Mouse(0), 1);
  ++counts_.clicks;
}

void MonkeyInput::Touch(DeviceState& s) {
  if (touchFrames_ > 0) {
    // A touch of 1 to 90 frames is reported in that many polls, drifting up to 15 pixels per axis
    // each time; the poll that reaches zero clears it.
    if (--touchFrames_ == 0) {
      s.touches.clear();
      return;
    }
    touchAt_.x =
        std::clamp(touchAt_.x + rnd_.Between(-15, 15), 0.0f, static_cast<float>(Screen::width()));
    touchAt_.y =
        std::clamp(touchAt_.y + rnd_.Between(-15, 15), 0.0f, static_cast<float>(Screen::height()));
    s.touches = {TouchPoint{0, touchAt_}};
    return;
  }
  if (!rnd_.OneIn(150)) return;
  touchFrames_ = 1 + rnd_.Below(90);
  touchAt_ = {rnd_.Between(0, static_cast<float>(Screen::width())),
              rnd_.Between(0, static_cast<float>(Screen::height()))};
  s.touches = {TouchPoint{0, touchAt_}};
  ++counts_.touches;
}

void MonkeyInput::Poll(DeviceState& s) {
  // The wheel is a movement per frame, so it is reset here, while keys, axes and the pointer
  // position carry over.
  s.mouseScroll = {0, 0};
  Release(s);
  Walk(s);
  Look(s);
  if (!controls_.empty() && rnd_.OneIn(12))
    Press(s, controls_[static_cast<std::size_t>(rnd_.Below(static_cast<int>(controls_.size())))],
          1 + rnd_.Below(40));
  // This has to follow Look, which would otherwise move the pointer off the chosen control before
  // the press is seen.
  if (rnd_.OneIn(45)) ClickSomething(s);
  Touch(s);
  // A pause about every fifteen seconds, and the game resumed one to five
  // seconds later: long enough for a click or two on the pause menu.
  if (resumeIn_ > 0) {
    // No new pause is drawn while this counts down. The wait is 60 to 300 polls, one to five
    // seconds at 60 polls a second.
    if (--resumeIn_ == 0) Press(s, Control::Of(Key::Escape), 1);
  } else if (rnd_.OneIn(900)) {
    Press(s, Control::Of(Key::Escape), 1);
    ++counts_.pauses;
    resumeIn_ = 60 + rnd_.Below(241);
  }
  if (rnd_.OneIn(40)) {
    const int axis = rnd_.Below(kRawAxes);
    // An axis keeps its value until it is drawn again, so one time in three it is set back to
    // centre.
    s.axes[static_cast<std::size_t>(axis)] = rnd_.OneIn(3) ? 0.0f : rnd_.Between(-1, 1);
  }
  if (rnd_.OneIn(120)) s.mouseScroll = {0, rnd_.Between(-3, 3)};
}

}  // namespace zarn
