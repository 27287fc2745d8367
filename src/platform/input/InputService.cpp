/*
 * Polls the input source once per frame and answers queries about keys, named inputs, axes and
 * touches from the result. Poll first computes held, down and up bits for physical controls, then
 * the same for on-screen presses, then touches, and last the smoothed key values, which depend on
 * both kinds of held state. Queries such as Axis and Button combine these without polling. The
 * bindings, smoothed_ and virtual_ share one index per named input, and SetBindings keeps their
 * sizes equal.
 */
#include "platform/input/InputService.h"
#include "platform/core/ContentDir.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace zarn {

namespace {
const bool g_registered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<InputService>(e.config().contentDir)); });

// On a tie in magnitude the first argument wins: 0.5 and -0.8 give -0.8, but 1 and -1 give 1.
float Furthest(float a, float b) {
  return std::abs(b) > std::abs(a) ? b : a;
}
}  // namespace

InputService::InputService(const std::filesystem::path& contentDir) {
  auto file = contentDir / "input.json";
  if (!std::filesystem::exists(file)) file = std::filesystem::path(ZARN_CONTENT_DIR) / "input.json";
  if (std::filesystem::exists(file)) SetBindings(InputBindings::Load(file.string()));
}

InputService* InputService::tryGet() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<InputService>() : nullptr;
}

void InputService::SetBindings(InputBindings b) {
  bindings_ = std::move(b);
  smoothed_.assign(bindings_.inputs().size(), 0.0f);
  virtual_.assign(bindings_.inputs().size(), VirtualPress{});
}

void InputService::PollOnce() {
  Engine* e = Engine::tryCurrent();
  // Without an engine the frame number advances by itself, so each call polls, with a time step of
  // 0.
  const int frame = e ? e->time().frameCount : polledFrame_ + 1;
  if (frame == polledFrame_) return;
  polledFrame_ = frame;
  Poll(e ? e->time().unscaledDeltaTime : 0.0f);
}

void InputService::Poll(float dt) {
  // Saved first because the source overwrites state_ in place.
  previousMouse_ = state_.mousePosition;
  previousTouches_ = state_.touches;
  source_->Poll(state_);

  const auto wasHeld = held_;
  // A control held through a reset comes back only once it has been let go.
  suppressed_ &= state_.down;
  // A key held through a reset is masked here; once state_.down shows it released, its suppressed
  // bit clears and the next press gives a normal down edge.
  held_ = state_.down & ~suppressed_;
  down_ = held_ & ~wasHeld;
  up_ = wasHeld & ~held_;
  for (int i = 0; i < kRawAxes; ++i)
    if (axisSuppressed_[static_cast<std::size_t>(i)] &&
        state_.axes[static_cast<std::size_t>(i)] == 0)
      axisSuppressed_[static_cast<std::size_t>(i)] = false;

  PollVirtual();

  mouseDelta_ = state_.mousePosition - previousMouse_;

  touches_.clear();
  for (const TouchPoint& p : state_.touches) {
    auto old = std::find_if(previousTouches_.begin(), previousTouches_.end(),
                            [&](const TouchPoint& q) { return q.fingerId == p.fingerId; });
    // Fingers are matched by id: finger 3 going from (10, 10) to (14, 10) is Moved by (4, 0), and
    // when it vanishes it is Ended once at (14, 10).
    Touch t{p.fingerId, p.position, {0, 0}, TouchPhase::Began};
    if (old != previousTouches_.end()) {
      t.deltaPosition = p.position - old->position;
      t.phase = t.deltaPosition == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
  // A lifted finger is still reported for the frame in which it lifted.
  for (const TouchPoint& q : previousTouches_) {
    const bool still = std::any_of(state_.touches.begin(), state_.touches.end(),
                                   [&](const TouchPoint& p) { return p.fingerId == q.fingerId; });
    if (!still) touches_.push_back({q.fingerId, q.position, {0, 0}, TouchPhase::Ended});
  }
  Smooth(dt);
}

void InputService::PollVirtual() {
  for (VirtualPress& v : virtual_) {
    // A press and release between polls leaves holders at 0 but latched true: this poll gives
    // down, the next gives up.
    const bool pressed = v.holders > 0 || v.latched;
    v.latched = false;
    if (!pressed) v.suppressed = false;
    const bool now = pressed && !v.suppressed;
    v.down = now && !v.held;
    v.up = v.held && !now;
    v.held = now;
  }
}

void InputService::PressVirtual(std::string_view name) {
  if (!Find(name)) return;
  VirtualPress& v = virtual_[static_cast<std::size_t>(bindings_.IndexOf(name))];
  ++v.holders;
  v.latched = true;
}

void InputService::ReleaseVirtual(std::string_view name) {
  if (!Find(name)) return;
  VirtualPress& v = virtual_[static_cast<std::size_t>(bindings_.IndexOf(name))];
  if (v.holders > 0) --v.holders;
}

void InputService::Smooth(float dt) {
  const auto& list = bindings_.inputs();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const float target = KeyDirection(i);
    float& v = smoothed_[i];
    if (target != 0) {
      // Going from -0.4 to target 1, snap starts again from 0; without it the value climbs back at
      // the sensitivity rate.
      if (list[i].snap && v * target < 0) v = 0;
      v = MoveTowards(v, target, list[i].sensitivity * dt);
    } else {
      v = MoveTowards(v, 0, list[i].gravity * dt);
    }
  }
}

float InputService::rawAxis(int n) const {
  if (n < 1 || n > kRawAxes || axisSuppressed_[static_cast<std::size_t>(n - 1)]) return 0;
  return state_.axes[static_cast<std::size_t>(n - 1)];
}

const VirtualInput* InputService::Find(std::string_view name) {
  const VirtualInput* v = bindings_.Find(name);
  // insert reports true only for a new string, and ControlNamed shares the set, so a string is
  // logged once between them.
  if (!v && warned_.insert(std::string(name)).second)
    log::Warn("no input named \"" + std::string(name) + "\" in the input bindings");
  return v;
}

Control InputService::ControlNamed(std::string_view name) {
  if (auto c = ParseControl(name)) return *c;
  if (warned_.insert(std::string(name)).second)
    log::Warn("no key or button named \"" + std::string(name) + "\"");
  return {};
}

// Sums before clamping, so opposite keys cancel, and two positive keys against one negative still
// give 1. An on-screen press counts as one positive key.
float InputService::KeyDirection(std::size_t input) const {
  const VirtualInput& v = bindings_.inputs()[input];
  float dir = virtual_[input].held ? 1.0f : 0.0f;
  for (Control c : v.positive)
    if (held(c)) dir += 1;
  for (Control c : v.negative)
    if (held(c)) dir -= 1;
  return std::clamp(dir, -1.0f, 1.0f);
}

float InputService::DeviceAxis(const VirtualInput& v) const {
  float best = 0;
  for (const AxisBinding& b : v.axes) {
    float a = rawAxis(b.axis);
    if (b.invert) a = -a;
    if (std::abs(a) <= v.dead) continue;
    // Rescaling makes the output start from 0 at the edge of the dead zone: with dead 0.19, a
    // reading of 0.595 gives 0.405 / 0.81 = 0.5.
    const float scaled = std::copysign((std::abs(a) - v.dead) / (1 - v.dead), a);
    best = Furthest(best, std::clamp(scaled, -1.0f, 1.0f));
  }
  switch (v.mouse) {
    case MouseAxis::X:
      best = Furthest(best, mouseDelta_.x * v.sensitivity);
      break;
    case MouseAxis::Y:
      best = Furthest(best, mouseDelta_.y * v.sensitivity);
      break;
    case MouseAxis::Wheel:
      best = Furthest(best, state_.mouseScroll.y);
      break;
    case MouseAxis::None:
      break;
  }
  return best;
}

float InputService::Axis(std::string_view name, bool raw) {
  const VirtualInput* v = Find(name);
  if (!v) return 0;
  const auto index = static_cast<std::size_t>(bindings_.IndexOf(name));
  // raw skips only the smoothing of keys; controller and mouse values are not smoothed in either
  // case.
  const float keys = raw ? KeyDirection(index) : smoothed_[index];
  return Furthest(keys, DeviceAxis(*v));
}

bool InputService::Button(std::string_view name) {
  const VirtualInput* v = Find(name);
  if (!v) return false;
  if (VirtualOf(*v).held) return true;
  return std::any_of(v->positive.begin(), v->positive.end(), [&](Control c) { return held(c); }) ||
         std::any_of(v->negative.begin(), v->negative.end(), [&](Control c) { return held(c); });
}

bool InputService::ButtonDown(std::string_view name) {
  const VirtualInput* v = Find(name);
  if (!v) return false;
  if (VirtualOf(*v).down) return true;
  // Edges belong to single controls, so a second key of the same input gives another down while
  // the first is still held.
  auto d = [&](Control c) { return wentDown(c); };
  return std::any_of(v->positive.begin(), v->positive.end(), d) ||
         std::any_of(v->negative.begin(), v->negative.end(), d);
}

bool InputService::ButtonUp(std::string_view name) {
  const VirtualInput* v = Find(name);
  if (!v) return false;
  if (VirtualOf(*v).up) return true;
  auto u = [&](Control c) { return wentUp(c); };
  return std::any_of(v->positive.begin(), v->positive.end(), u) ||
         std::any_of(v->negative.begin(), v->negative.end(), u);
}

void InputService::ResetInputAxes() {
  suppressed_ |= state_.down;
  // Clearing held_ along with the edges keeps the next poll from reporting an up for controls that
  // are masked from now on.
  held_.reset();
  down_.reset();
  up_.reset();
  for (int i = 0; i < kRawAxes; ++i)
    if (state_.axes[static_cast<std::size_t>(i)] != 0)
      axisSuppressed_[static_cast<std::size_t>(i)] = true;
  std::fill(smoothed_.begin(), smoothed_.end(), 0.0f);
  for (VirtualPress& v : virtual_) {
    // latched counts too, so a press not yet polled is also swallowed until its holders let go.
    if (v.held || v.holders > 0 || v.latched) v.suppressed = true;
    v.held = v.down = v.up = false;
  }
}

}  // namespace zarn
