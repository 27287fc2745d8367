// Scenario steps that play the player's input through the scripted source:
//   press INPUT          held from the next frame on
//   release INPUT        let go at the next frame
//   tap INPUT            down for the next frame, up the frame after
//   axis NAME VALUE      a named axis (or "Axis N") held at VALUE
//   click OBJ            the mouse moves to the middle of the UI element and
//                        clicks (down the next frame, up the frame after)
//   touch OBJ            a finger taps the middle of the UI element (down the
//                        next frame, lifted the frame after); the mouse stays
//                        where it is, so a locked look does not turn
// INPUT is a named input from the bindings ("Jump", "Submit", "B"), which
// presses its first key or button, or else a key or button by name ("p",
// "escape", "left shift", "mouse 1", "joystick button 7"). Names of several
// words may be written bare or in quotes.
#include <optional>
#include <string_view>

#include "platform/input/InputService.h"
#include "platform/scenario/Steps.h"
#include "platform/ui/RectTransform.h"

namespace zarn {
namespace {

InputService& Service(scenario::StepContext& ctx) {
  auto* s = ctx.engine().service<InputService>();
  if (!s) ctx.Bad("no input service");
  return *s;
}

Control ResolveInput(scenario::StepContext& ctx) {
  if (ctx.args().empty()) ctx.Bad("which input? (a named input, a key or a button)");
  const std::string name = ctx.Joined(0, ctx.args().size());
  if (const VirtualInput* v = Service(ctx).bindings().Find(name)) {
    if (!v->positive.empty()) return v->positive.front();
    if (!v->negative.empty()) return v->negative.front();
    ctx.Bad("input \"" + name + "\" has no key or button; use axis");
  }
  if (auto c = ParseControl(name)) return *c;
  ctx.Bad("unknown input \"" + name +
          "\" (a named input, a key like \"p\" or \"escape\", "
          "\"mouse 0\" or \"joystick button 3\")");
}

// The input is named by the bindings, known only once the game runs.
void OneInputName(const scenario::StepArgs& a) {
  a.Count(1, scenario::StepArgs::kAny);
}

// A controller axis reads from -1 to 1.
float AxisValue(const scenario::StepArgs& a) {
  if (a.size() < 2) a.Bad("axis needs a NAME and a VALUE");
  return static_cast<float>(a.Number(a.size() - 1, -1, 1));
}

[[maybe_unused]] const bool g_press = scenario::RegisterStep(
    "press", [](scenario::StepContext& ctx) { Service(ctx).scripted().Press(ResolveInput(ctx)); },
    OneInputName);

[[maybe_unused]] const bool g_release = scenario::RegisterStep(
    "release",
    [](scenario::StepContext& ctx) { Service(ctx).scripted().Release(ResolveInput(ctx)); },
    OneInputName);

[[maybe_unused]] const bool g_tap = scenario::RegisterStep(
    "tap", [](scenario::StepContext& ctx) { Service(ctx).scripted().Tap(ResolveInput(ctx)); },
    OneInputName);

[[maybe_unused]] const bool g_axis = scenario::RegisterStep(
    "axis",
    [](scenario::StepContext& ctx) {
      const std::size_t n = ctx.args().size();
      const float value = AxisValue(ctx);
      const std::string name = ctx.Joined(0, n - 1);
      InputService& s = Service(ctx);
      if (const VirtualInput* v = s.bindings().Find(name)) {
        if (v->axes.empty()) ctx.Bad("input \"" + name + "\" has no controller axis");
        const AxisBinding& b = v->axes.front();
        s.scripted().SetAxis(b.axis, b.invert ? -value : value);
        return;
      }
      // A raw axis by number when the bindings do not name it.
      constexpr std::string_view kAxis = "Axis ";
      const std::optional<int> raw = name.rfind(kAxis, 0) == 0
                                         ? ParseWholeNumber<int>(name.substr(kAxis.size()))
                                         : std::nullopt;
      if (raw && *raw >= 1 && *raw <= kRawAxes) {
        s.scripted().SetAxis(*raw, value);
        return;
      }
      ctx.Bad("unknown axis \"" + name + "\"");
    },
    [](const scenario::StepArgs& a) { (void)AxisValue(a); });

[[maybe_unused]] const bool g_click = scenario::RegisterStep(
    "click",
    [](scenario::StepContext& ctx) {
      ObjectRef obj = ctx.TargetObject(0);
      if (!obj) ctx.Fail("click: no such object");
      if (!obj->GetComponent<RectTransform>())
        ctx.Bad("click: " + obj->path() + " is not a UI element (no RectTransform)");
      const Vec2 at = RectTransform::ScreenRectOf(*obj).center();
      ScriptedInput& in = Service(ctx).scripted();
      in.SetMousePosition(at);
      in.Tap(Control::Mouse(0));
    },
    [](const scenario::StepArgs& a) {
      const std::size_t next = a.CheckTarget(0);
      a.Count(next, next);
    });

// A finger of its own, clear of the low ids that tests press by hand.
constexpr int kTouchFinger = 10;

[[maybe_unused]] const bool g_touch = scenario::RegisterStep(
    "touch",
    [](scenario::StepContext& ctx) {
      ObjectRef obj = ctx.TargetObject(0);
      if (!obj) ctx.Fail("touch: no such object");
      if (!obj->GetComponent<RectTransform>())
        ctx.Bad("touch: " + obj->path() + " is not a UI element (no RectTransform)");
      ScriptedInput& in = Service(ctx).scripted();
      in.TouchDown(kTouchFinger, RectTransform::ScreenRectOf(*obj).center());
      in.TouchUp(kTouchFinger);
    },
    [](const scenario::StepArgs& a) {
      const std::size_t next = a.CheckTarget(0);
      a.Count(next, next);
    });

}  // namespace
}  // namespace zarn
