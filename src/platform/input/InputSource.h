#pragma once
// Where input comes from. Once per frame, at the start of the frame, the
// input service asks its source for the state of every device: which keys
// and buttons are down, the raw controller axes, the mouse and the fingers
// on the screen. The service turns two successive states into the edges
// ("went down this frame", "went up this frame"), so a source only reports
// levels. A press that starts and ends between two polls must still be
// reported down for one poll; the scripted source below does that, the
// window's device source does the same with what its event queue gave it.
#include <array>
#include <bitset>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace zarn {

struct TouchPoint {
  int fingerId = 0;
  Vec2 position{0, 0};  // screen pixels, origin bottom-left
};

struct DeviceState {
  std::bitset<Control::kControlCount> down;  // by Control index
  std::array<float, kRawAxes> axes{};        // raw axes "Axis 1".."Axis 28" at [0..27], -1..1
  Vec2 mousePosition{0, 0};                  // screen pixels, origin bottom-left
  Vec2 mouseScroll{0, 0};                    // this frame's wheel movement
  std::vector<TouchPoint> touches;           // fingers on the screen now
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Writes the devices' state now into `state`, which holds what this
  // source reported at the previous poll.
  virtual void Poll(DeviceState& state) = 0;
};

}  // namespace zarn
