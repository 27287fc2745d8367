// Scenario steps that play the player as a person would, through the same
// input a player gives (the left stick, the mouse) and the same use button:
//   warp OBJ                   the player's feet at the object
//   walk-to OBJ [SECONDS]      walk there along the navigation mesh (60 s at most)
//   look-at OBJ                turn the view onto the object with the mouse
//   use                        the use button: the interaction ray of the player
//   expect-near OBJ OBJ D      the two objects' positions are at most D apart
// Their words are checked when the file is read, as every step's are. The
// player is the active object tagged "Player", its view the one tagged
// "MainCamera"; everything else goes through reflection, so no game type is
// named here.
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

// The steps that take one object (and a field path to it).
void OneTarget(const StepArgs& a) {
  const std::size_t next = a.CheckTarget(0);
  a.Count(next, next);
}

// A distance is any finite number from 0.
double Distance(const StepArgs& a, std::size_t i) {
  const double d = a.Number(i);
  if (d < 0) a.Bad("\"" + a.Word(i) + "\" is not a distance (0 or more)");
  return d;
}

void LookAt(StepContext& ctx) {
  std::size_t next = 0;
  ObjectRef target = ctx.TargetObject(0, &next);
  if (!TheView(ctx)) ctx.Fail("no active object tagged \"MainCamera\" to look with");
  const std::string label = ctx.Joined(0, next);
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
}

void WalkTo(StepContext& ctx) {
  std::size_t next = 0;
  ObjectRef target = ctx.TargetObject(0, &next);
  const std::string label = ctx.Joined(0, next);
  const double seconds =
      ctx.size() > next ? ctx.Number(next, 0, StepArgs::kMaxWaitSeconds) : kWalkSeconds;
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
  ctx.Repeat([goal, corners, walk, limit, stuckFrames, label, seconds](StepContext& c) {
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
}

[[maybe_unused]] const bool kPlayerSteps = [] {
  RegisterStep(
      "warp",
      [](StepContext& ctx) {
        ObjectRef target = ctx.TargetObject(0);
        SceneObject& player = ThePlayer(ctx);
        player.SetPosition(target->position());
        Physics::SyncTransforms();
      },
      OneTarget);

  RegisterStep(
      "expect-near",
      [](StepContext& ctx) {
        std::size_t second = 0, last = 0;
        ObjectRef a = ctx.TargetObject(0, &second);
        ObjectRef b = ctx.TargetObject(second, &last);
        const double within = Distance(ctx, last);
        const float d = glm::distance(a->position(), b->position());
        if (d > within) {
          char seen[32];
          std::snprintf(seen, sizeof seen, "%.2f", d);
          ctx.Fail(ctx.Joined(0, second) + " and " + ctx.Joined(second, last) + " are " + seen +
                   " apart, more than " + ctx.args()[last].text);
        }
      },
      [](const StepArgs& a) {
        const std::size_t second = a.CheckTarget(0);
        const std::size_t last = a.CheckTarget(second);
        a.Count(last + 1, last + 1);
        (void)Distance(a, last);
      });

  RegisterStep(
      "use",
      [](StepContext& ctx) {
        SceneObject& player = ThePlayer(ctx);
        std::vector<SceneObject*> stack{&player};
        while (!stack.empty()) {
          SceneObject* o = stack.back();
          stack.pop_back();
          if (Component* c = o->GetComponentByName("PlayerRc")) {
            const OpInfo* op = c->type().FindOp("Interact");
            if (!op) ctx.Fail("PlayerRc has no Interact");
            // What the button sets off faulting fails the step, as a call does.
            Engine& engine = ctx.engine();
            const int faults = engine.faultCount();
            engine.Guard(*c, "Interact", [&] { op->call(*c, {}); });
            if (engine.faultCount() != faults) ctx.Fail("PlayerRc.Interact: " + engine.lastFault());
            return;
          }
          for (SceneObject* child : o->children()) stack.push_back(child);
        }
        ctx.Fail("the player " + player.path() + " has no use button (PlayerRc)");
      },
      [](const StepArgs& a) { a.Count(0, 0); });

  RegisterStep("look-at", LookAt, OneTarget);
  RegisterStep("walk-to", WalkTo, [](const StepArgs& a) {
    const std::size_t next = a.CheckTarget(0);
    a.Count(next, next + 1);
    if (a.size() > next) (void)a.Number(next, 0, StepArgs::kMaxWaitSeconds);
  });
  return true;
}();

}  // namespace
}  // namespace zarn::scenario
