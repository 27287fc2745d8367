#pragma once
// The input service: polls its source once at the start of every frame,
// keeps the previous state to give exact edges (down / held / up within one
// frame), smooths the named axes and holds the reset of all input. Game
// code reads it through the Input facade (Input.h).
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSource.h"
#include "platform/input/ScriptedInput.h"

namespace zarn {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

class InputService : public EngineService {
 public:
  // Reads `contentDir`/input.json, or the built-in content's bindings when
  // that content brings none. Throws ContentError for a malformed file.
  explicit InputService(const std::filesystem::path& contentDir);

  // Null when no engine is running.
  [[nodiscard]] static InputService* tryGet();

  void SetBindings(InputBindings b);
  [[nodiscard]] const InputBindings& bindings() const { return bindings_; }
  // Real devices plug in here; null goes back to the scripted source.
  void SetSource(InputSource* source) { source_ = source ? source : &scripted_; }
  [[nodiscard]] InputSource* source() const { return source_; }
  [[nodiscard]] ScriptedInput& scripted() { return scripted_; }

  // Polls at most once per frame (the UI asks for input before it reacts).
  void PollOnce();
  void OnFrameStart() override { PollOnce(); }

  [[nodiscard]] bool held(Control c) const { return c.valid() && held_[c.index]; }
  [[nodiscard]] bool wentDown(Control c) const { return c.valid() && down_[c.index]; }
  [[nodiscard]] bool wentUp(Control c) const { return c.valid() && up_[c.index]; }
  // Raw axis 1..28 as read now; 0 outside the range and while reset.
  [[nodiscard]] float rawAxis(int n) const;

  // Named inputs. An unknown name logs one warning and reads as released.
  [[nodiscard]] float Axis(std::string_view name, bool raw);
  [[nodiscard]] bool Button(std::string_view name);
  [[nodiscard]] bool ButtonDown(std::string_view name);
  [[nodiscard]] bool ButtonUp(std::string_view name);
  // Parses a key, "mouse N" or "joystick button N"; warns once if it cannot.
  [[nodiscard]] Control ControlNamed(std::string_view name);

  [[nodiscard]] Vec2 mousePosition() const { return state_.mousePosition; }
  [[nodiscard]] Vec2 mouseDelta() const { return mouseDelta_; }
  [[nodiscard]] Vec2 mouseScroll() const { return state_.mouseScroll; }
  [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
  [[nodiscard]] bool anyHeld() const { return held_.any(); }
  [[nodiscard]] bool anyDown() const { return down_.any(); }

  // Every held button and axis reads as released until it is let go and
  // used again; this frame's edges are dropped too.
  void ResetInputAxes();

  // On-screen buttons hold a named input as one more of its positive keys
  // would: from the next poll it reads held (and down for that one frame),
  // its axis reads 1, and it goes up at the poll after the last holder
  // lets go. A press and release between two polls still gives one frame
  // down. Presses count, so two holders of one input need two releases.
  // An unknown name logs one warning and does nothing.
  void PressVirtual(std::string_view name);
  void ReleaseVirtual(std::string_view name);

 private:
  void Poll(float dt);
  void Smooth(float dt);
  [[nodiscard]] const VirtualInput* Find(std::string_view name);
  [[nodiscard]] float KeyDirection(std::size_t input) const;
  void PollVirtual();

  struct VirtualPress {
    int holders = 0;
    bool latched = false;  // pressed since the last poll
    bool held = false, down = false, up = false;
    bool suppressed = false;  // held through a reset
  };
  [[nodiscard]] const VirtualPress& VirtualOf(const VirtualInput& v) const {
    return virtual_[static_cast<std::size_t>(&v - bindings_.inputs().data())];
  }
  [[nodiscard]] float DeviceAxis(const VirtualInput& v) const;

  InputBindings bindings_;
  std::vector<float> smoothed_;        // per named input, the keys' smoothed part
  std::vector<VirtualPress> virtual_;  // per named input
  ScriptedInput scripted_;
  InputSource* source_ = &scripted_;
  DeviceState state_;
  std::bitset<Control::kControlCount> held_, down_, up_, suppressed_;
  std::array<bool, kRawAxes> axisSuppressed_{};
  Vec2 previousMouse_{0, 0};
  Vec2 mouseDelta_{0, 0};
  std::vector<TouchPoint> previousTouches_;
  std::vector<Touch> touches_;
  int polledFrame_ = -1;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace zarn
