// Scenario steps that play the player as a person would, through the same
// input a player gives (the left stick, the mouse) and the same use button:
//   warp OBJ                   the player's feet at the object
//   walk-to OBJ [SECONDS]      walk there along the navigation mesh (60 s at most)
//   look-at OBJ                turn the view onto the object with the mouse
//   use                        the use button: the interaction ray of the player
//   expect-near OBJ OBJ D      the two objects' positions are at most D apart
// and the selector has:COMPONENT[FIELD=VALUE]. The player is the active
// object tagged "Player", its view the one tagged "MainCamera"; everything
// else goes through reflection, so no game type is named here.
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/input/InputService.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/scenario/Steps.h"

namespace zarn::scenario {
namespace {

constexpr float kDegreesPerPixel =
    0.2f;                          // the look's usual rate: 0.1 per pixel times sensitivity 2
constexpr float kLookDone = 1.0f;  // degrees
constexpr double kLookSeconds = 5;
constexpr float kCornerReach = 0.35f;  // metres from a path corner before taking the next one
constexpr float kArrived = 0.75f;      // metres from the goal
constexpr double kWalkSeconds = 60;

SceneObject& ThePlayer(StepContext& ctx) {
  ObjectRef p = ctx.engine().FindWithTag("Player");
  if (!p) ctx.Fail("no active object tagged \"Player\"");
  return *p;
}

SceneObject* TheView(StepContext& ctx) {
  ObjectRef cam = ctx.engine().FindWithTag("MainCamera");
  return cam ? cam.get() : nullptr;
}

InputService& In(StepContext& ctx) {
  auto* s = ctx.engine().service<InputService>();
  if (!s) ctx.Bad("no input service");
  return *s;
}

float Wrap(float deg) {
  while (deg > 180) deg -= 360;
  while (deg < -180) deg += 360;
  return deg;
}

float YawOf(const Vec3& dir) {
  return glm::degrees(std::atan2(dir.x, dir.z));
}
float PitchOf(const Vec3& dir) {
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  return glm::degrees(std::atan2(dir.y, flat));
}

// Moves the scripted mouse so that the look turns by about (yaw, pitch)
// degrees; the closed loop of the callers absorbs any other sensitivity.
void TurnBy(StepContext& ctx, float yaw, float pitch, float gain) {
  ScriptedInput& in = In(ctx).scripted();
  const Vec2 at = In(ctx).mousePosition();
  const float maxStep = 400;  // pixels per frame, a brisk flick
  const float dx = std::clamp(yaw / kDegreesPerPixel * gain, -maxStep, maxStep);
  const float dy = std::clamp(pitch / kDegreesPerPixel * gain, -maxStep, maxStep);
  in.SetMousePosition(at + Vec2(dx, dy));
}

// Holds a named stick axis at `value` (-1..1 after its dead zone).
void HoldAxis(StepContext& ctx, const char* name, float value) {
  InputService& s = In(ctx);
  const VirtualInput* v = s.bindings().Find(name);
  if (!v || v->axes.empty())
    ctx.Bad(std::string("the bindings have no stick axis \"") + name + "\"");
  const AxisBinding& b = v->axes.front();
  float raw = 0;
  if (value != 0)
    raw = (value > 0 ? 1.0f : -1.0f) * (v->dead + (1 - v->dead) * std::min(1.0f, std::abs(value)));
  s.scripted().SetAxis(b.axis, b.invert ? -raw : raw);
}

std::string Label(const StepContext& ctx, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t k = from; k < to; ++k) s += (k > from ? " " : "") + ctx.args()[k].text;
  return s;
}

// ---- has:COMPONENT[FIELD=VALUE] ----
ObjectRef FindWhere(SceneObject& o, const std::string& type, const std::string& field,
                    const Value& want) {
  if (!o.activeSelf()) return {};
  if (Component* c = o.GetComponentByName(type))
    if (const FieldInfo* f = c->type().FindField(field))
      if (f->get(*c).Matches(want)) return ObjectRef(&o);
  for (SceneObject* child : o.children())
    if (ObjectRef hit = FindWhere(*child, type, field, want)) return hit;
  return {};
}

Value ParseValue(const std::string& text) {
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  if (!text.empty() && end == text.c_str() + text.size()) return Value(d);
  if (text == "true") return Value(true);
  if (text == "false") return Value(false);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    return Value(text.substr(1, text.size() - 2));
  return Value(text);
}

}  // namespace

ObjectRef ResolveHasWhere(Engine& engine, const std::string& spec) {
  const auto open = spec.find('[');
  const auto eq = spec.find('=', open);
  if (open == std::string::npos || eq == std::string::npos || spec.back() != ']' || open == 0)
    throw Malformed("\"has:" + spec + "\" is not has:COMPONENT[FIELD=VALUE]");
  const std::string type = spec.substr(0, open);
  const std::string field = spec.substr(open + 1, eq - open - 1);
  const std::string value = spec.substr(eq + 1, spec.size() - eq - 2);
  const TypeInfo* info = Registry::Find(type);
  if (!info) throw Malformed("has:" + spec + ": no component type " + type);
  if (!info->FindField(field))
    throw Malformed("has:" + spec + ": " + type + " has no field " + field);
  const Value want = ParseValue(value);
  for (const auto& scene : engine.scenes().loaded())
    for (ObjectRef root : scene->GetRootGameObjects())
      if (root)
        if (ObjectRef hit = FindWhere(*root, type, field, want)) return hit;
  return {};
}

namespace {

[[maybe_unused]] const bool kPlayerSteps = [] {
  RegisterStep("warp", [](StepContext& ctx) {
    ObjectRef target = ctx.TargetObject(0);
    SceneObject& player = ThePlayer(ctx);
    player.SetPosition(target->position());
    Physics::SyncTransforms();
  });

  RegisterStep("expect-near", [](StepContext& ctx) {
    std::size_t second = 0, last = 0;
    ObjectRef a = ctx.TargetObject(0, &second);
    ObjectRef b = ctx.TargetObject(second, &last);
    const double within = ctx.Number(last);
    const float d = glm::distance(a->position(), b->position());
    if (d > within) {
      char seen[32];
      std::snprintf(seen, sizeof seen, "%.2f", d);
      ctx.Fail(Label(ctx, 0, second) + " and " + Label(ctx, second, last) + " are " + seen +
               " apart, more than " + ctx.args()[last].text);
    }
  });

  RegisterStep("use", [](StepContext& ctx) {
    SceneObject& player = ThePlayer(ctx);
    std::vector<SceneObject*> stack{&player};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      if (Component* c = o->GetComponentByName("PlayerRc")) {
        const OpInfo* op = c->type().FindOp("Interact");
        if (!op) ctx.Fail("PlayerRc has no Interact");
        ctx.engine().Guard(*c, "Interact", [&] { op->call(*c, {}); });
        return;
      }
      for (SceneObject* child : o->children()) stack.push_back(child);
    }
    ctx.Fail("the player " + player.path() + " has no use button (PlayerRc)");
  });

  RegisterStep("look-at", [](StepContext& ctx) {
    ObjectRef target = ctx.TargetObject(0);
    if (!TheView(ctx)) ctx.Fail("no active object tagged \"MainCamera\" to look with");
    const std::string label = Label(ctx, 0, ctx.args().size());
    auto frames = std::make_shared<int>(0);
    const int limit = static_cast<int>(kLookSeconds * ctx.fps());
    ctx.Repeat([target, frames, limit, label](StepContext& c) {
      SceneObject* view = TheView(c);
      if (!target) c.Fail("look-at " + label + ": the object is gone");
      if (!view) c.Fail("no active object tagged \"MainCamera\" to look with");
      const Vec3 want = target->position() - view->position();
      const Vec3 have = view->forward();
      const float yaw = Wrap(YawOf(want) - YawOf(have));
      const float pitch = PitchOf(want) - PitchOf(have);
      if (std::abs(yaw) < kLookDone && std::abs(pitch) < kLookDone) return false;
      if (++*frames > limit)
        c.Fail("could not turn the view onto " + label + " (is the player in control?)");
      TurnBy(c, yaw, pitch, 0.6f);
      return true;
    });
  });

  RegisterStep("walk-to", [](StepContext& ctx) {
    ObjectRef target = ctx.TargetObject(0);
    const std::string label = ctx.Word(0);
    const double seconds = ctx.args().size() > 1 ? ctx.Number(1) : kWalkSeconds;
    SceneObject& player = ThePlayer(ctx);
    Vec3 goal;
    if (!NavMesh::SamplePosition(target->position(), &goal, 2))
      ctx.Fail("target " + label + " is off the navigation mesh");
    Vec3 start;
    if (!NavMesh::SamplePosition(player.position(), &start, 2))
      ctx.Fail("the player at " + player.path() + " is off the navigation mesh");
    auto corners = std::make_shared<std::vector<Vec3>>();
    if (!NavMesh::CalculatePath(start, goal, corners.get()) || corners->empty())
      ctx.Fail("no path from the player to " + label);
    struct Walk {
      std::size_t next = 1;
      int frames = 0;
      int lastProgress = 0;
      float best = 1e9f;
    };
    auto walk = std::make_shared<Walk>();
    const int limit = static_cast<int>(seconds * ctx.fps());
    const int stuckFrames = 3 * ctx.fps();
    ctx.Repeat([target, goal, corners, walk, limit, stuckFrames, label, seconds](StepContext& c) {
      SceneObject& p = ThePlayer(c);
      auto flat = [](Vec3 v) { return Vec3(v.x, 0, v.z); };
      const Vec3 here = flat(p.position());
      const float left = glm::length(flat(goal) - here);
      if (left < kArrived) {
        HoldAxis(c, "Horizontal", 0);
        HoldAxis(c, "Vertical", 0);
        return false;
      }
      if (++walk->frames > limit) {
        HoldAxis(c, "Horizontal", 0);
        HoldAxis(c, "Vertical", 0);
        char msg[64];
        std::snprintf(msg, sizeof msg, " not reached in %g s (%.1f m still to go)", seconds, left);
        c.Fail("target " + label + msg);
      }
      if (left < walk->best - 0.05f) {
        walk->best = left;
        walk->lastProgress = walk->frames;
      } else if (walk->frames - walk->lastProgress > stuckFrames) {
        // Pushed off the line (a door, a crate): ask for a fresh path from here.
        std::vector<Vec3> again;
        Vec3 from;
        if (NavMesh::SamplePosition(p.position(), &from, 2) &&
            NavMesh::CalculatePath(from, goal, &again) && !again.empty()) {
          *corners = again;
          walk->next = 1;
        }
        walk->lastProgress = walk->frames;
      }
      while (walk->next < corners->size() - 1 &&
             glm::length(flat((*corners)[walk->next]) - here) < kCornerReach)
        ++walk->next;
      const Vec3 aim = walk->next < corners->size() ? (*corners)[walk->next] : goal;
      Vec3 dir = flat(aim) - here;
      if (glm::length(dir) < 1e-4f) dir = flat(goal) - here;
      dir = glm::normalize(dir);
      // Stick in the body's own frame, and the view turned along the way.
      const Vec3 fwd = glm::normalize(flat(p.forward()));
      const Vec3 right = glm::normalize(flat(p.right()));
      HoldAxis(c, "Horizontal", glm::dot(dir, right));
      HoldAxis(c, "Vertical", glm::dot(dir, fwd));
      float pitch = 0;
      if (SceneObject* view = TheView(c)) pitch = -PitchOf(view->forward()) * 0.5f;
      TurnBy(c, Wrap(YawOf(dir) - YawOf(fwd)), pitch, 0.15f);
      return true;
    });
  });
  return true;
}();

}  // namespace
}  // namespace zarn::scenario
