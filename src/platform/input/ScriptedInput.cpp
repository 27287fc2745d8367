/*
 * Turns queued script input into device state, one poll at a time. The setters append events to
 * one queue, except scrolling, which adds up in scroll_. Poll() walks the queue in order, writes
 * what it can into the caller's DeviceState and leaves the rest queued for the next poll. The
 * order of calls is kept per control and per finger, not across them.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace zarn {

// An invalid control is dropped here, because Poll() uses the index directly as a position in
// state.down.
void ScriptedInput::Press(Control c) {
  if (c.valid()) queue_.push_back(ControlChange{c, true});
}
void ScriptedInput::Release(Control c) {
  if (c.valid()) queue_.push_back(ControlChange{c, false});
}
void ScriptedInput::Tap(Control c) {
  Press(c);
  Release(c);
}
void ScriptedInput::SetAxis(int axis, float value) {
  if (axis >= 1 && axis <= kRawAxes)
    queue_.push_back(AxisChange{axis, std::clamp(value, -1.f, 1.f)});
}
void ScriptedInput::SetMousePosition(Vec2 p) {
  queue_.push_back(MouseMove{p});
}
void ScriptedInput::Scroll(Vec2 delta) {
  scroll_ += delta;
}
void ScriptedInput::TouchDown(int fingerId, Vec2 p) {
  queue_.push_back(TouchChange{fingerId, p, true});
}
void ScriptedInput::TouchMove(int fingerId, Vec2 p) {
  queue_.push_back(TouchChange{fingerId, p, false});
}
void ScriptedInput::TouchUp(int fingerId) {
  queue_.push_back(TouchChange{fingerId, std::nullopt, false});
}
void ScriptedInput::Clear() {
  queue_.clear();
  queue_.push_back(ClearAll{});
}

void ScriptedInput::Poll(DeviceState& state) {
  state.mouseScroll = scroll_;
  // Scrolls made between two polls arrive as one sum. This runs before the early return, so a poll
  // with nothing queued still sets the scroll back to zero.
  scroll_ = {0, 0};
  // Most frames have nothing queued; the bookkeeping below would still cost
  // a deque's allocations every frame.
  if (queue_.empty()) return;
  // Apply queued changes in order. A control (or finger) that already
  // changed in this poll keeps its later changes for the next poll, so each
  // edge gets a frame of its own; other controls go on.
  auto has = [](const std::vector<int>& set, int v) {
    return std::find(set.begin(), set.end(), v) != set.end();
  };
  auto add = [&has](std::vector<int>& set, int v) {
    if (!has(set, v)) set.push_back(v);
  };
  changedControls_.clear();
  changedFingers_.clear();
  heldBackControls_.clear();
  heldBackFingers_.clear();
  later_.clear();
  for (std::size_t k = 0; k < queue_.size(); ++k) {
    Event& e = queue_[k];
    if (auto* c = std::get_if<ControlChange>(&e)) {
      const int i = c->control.index;
      // Two Tap() calls queue down, up, down, up: the first poll applies one down and keeps three
      // events, so both taps take four polls.
      if (has(changedControls_, i) || has(heldBackControls_, i)) {
        add(heldBackControls_, i);
        later_.push_back(std::move(e));
        continue;
      }
      // Setting a control to the state it already has makes no edge, so a later change can still
      // apply in this poll.
      if (state.down[static_cast<std::size_t>(i)] != c->down) add(changedControls_, i);
      state.down[static_cast<std::size_t>(i)] = c->down;
    } else if (auto* a = std::get_if<AxisChange>(&e)) {
      state.axes[static_cast<std::size_t>(a->axis - 1)] = a->value;
    } else if (auto* m = std::get_if<MouseMove>(&e)) {
      state.mousePosition = m->position;
    } else if (auto* t = std::get_if<TouchChange>(&e)) {
      const bool lifts = !t->position;
      // A move may follow a touch-down in the same poll, but once a lift is held back, later moves
      // must wait behind it.
      if (has(heldBackFingers_, t->fingerId) ||
          ((t->began || lifts) && has(changedFingers_, t->fingerId))) {
        add(heldBackFingers_, t->fingerId);
        later_.push_back(std::move(e));
        continue;
      }
      auto it = std::find_if(state.touches.begin(), state.touches.end(),
                             [&](const TouchPoint& p) { return p.fingerId == t->fingerId; });
      if (lifts) {
        if (it != state.touches.end()) {
          state.touches.erase(it);
          add(changedFingers_, t->fingerId);
        }
      } else if (it != state.touches.end()) {
        it->position = *t->position;
      } else {
        // A move for a finger that is not down also starts a touch.
        state.touches.push_back({t->fingerId, *t->position});
        add(changedFingers_, t->fingerId);
      }
    } else if (std::holds_alternative<ClearAll>(e)) {
      if (!changedControls_.empty() || !changedFingers_.empty() || !later_.empty()) {
        // Everything from here waits, so the clear comes after what was before it.
        for (; k < queue_.size(); ++k) later_.push_back(std::move(queue_[k]));
        break;
      }
      state.down.reset();
      state.axes.fill(0);
      state.touches.clear();
    }
  }
  queue_.swap(later_);
  later_.clear();
}

}  // namespace zarn
