#pragma once
// The input source of headless runs: tests and scenario steps queue what
// the "player" does and each poll applies it. Changes of one control are
// spread over polls so that every edge is seen: Tap() is down for one
// frame and up the next, and a Press() followed by a Release() before the
// next frame still gives a frame with the control down.
#include <optional>
#include <variant>
#include <vector>

#include "platform/input/InputSource.h"

namespace zarn {

class ScriptedInput : public InputSource {
 public:
  void Press(Control c);
  void Release(Control c);
  // Down at the next poll, up at the one after.
  void Tap(Control c);
  // Raw axis 1..28; out-of-range numbers are ignored.
  void SetAxis(int axis, float value);
  void SetMousePosition(Vec2 p);
  void Scroll(Vec2 delta);
  void TouchDown(int fingerId, Vec2 p);
  void TouchMove(int fingerId, Vec2 p);
  void TouchUp(int fingerId);
  // Releases everything at the next poll and drops what is queued.
  void Clear();

  void Poll(DeviceState& state) override;

 private:
  struct ControlChange {
    Control control;
    bool down;
  };
  struct AxisChange {
    int axis;
    float value;
  };
  struct MouseMove {
    Vec2 position;
  };
  struct TouchChange {
    int fingerId;
    std::optional<Vec2> position;  // none: the finger lifts
    bool began;
  };
  struct ClearAll {};
  using Event = std::variant<ControlChange, AxisChange, MouseMove, TouchChange, ClearAll>;

  // Vectors rather than a queue and sets: a script feeds input every frame
  // and the poll reuses their storage instead of reaching the heap.
  std::vector<Event> queue_;
  std::vector<Event> later_;
  std::vector<int> changedControls_, changedFingers_, heldBackControls_, heldBackFingers_;
  Vec2 scroll_{0, 0};
};

}  // namespace zarn
