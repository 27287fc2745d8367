// The step registry and the built-in steps.
#include "platform/scenario/Steps.h"

#include <algorithm>
#include <map>

#include "platform/core/Reflect.h"
#include "platform/core/SceneLoader.h"

namespace zarn::scenario {
namespace {
// The map is a local static, built on the first call, so other sources can register steps from
// their own static initialisers whatever order those run in.
std::map<std::string, StepEntry>& Handlers() {
  static std::map<std::string, StepEntry> h;
  return h;
}
}  // namespace

// A name registered twice keeps the later handler and check. The result is always true, so a call
// can initialise a namespace-scope bool.
bool RegisterStep(std::string name, StepHandler handler, StepCheck check) {
  Handlers()[std::move(name)] = {std::move(handler), std::move(check)};
  return true;
}

// Returns null for an unknown name. The pointer leads into the map, whose nodes do not move when
// further steps are added; registering the same name again changes the entry behind it.
const StepEntry* FindStep(const std::string& name) {
  auto it = Handlers().find(name);
  return it == Handlers().end() ? nullptr : &it->second;
}

// ---- built-in steps ----
namespace {
// Rounded to the nearest frame; the checks keep the seconds within a range
// whose frames fit an int at any rate the command line allows.
int FramesFor(double seconds, int fps) {
  // Adding 0.5 before the cast cuts off the fraction rounds to nearest: 0.25 s at 30 fps is 7.5,
  // then 8.0, so 8 frames, while 0.008 s at 60 fps gives 0.98 and so 0 frames. The cap comes
  // before the cast because converting a double beyond int's range is undefined.
  return static_cast<int>(std::min(seconds * fps + 0.5, static_cast<double>(StepArgs::kMaxFrames)));
}

// The UI text behind a value: a component with a string field "text", or
// the first such component on an object.
std::string TextOf(const StepContext& ctx, const Value& v, const std::string& label) {
  // A missing field and a "text" that is not a string both give false, so the search over an
  // object's components goes on to the next one.
  auto fromComponent = [](Component& c, std::string* out) {
    const FieldInfo* f = c.type().FindField("text");
    if (!f) return false;
    Value t = f->get(c);
    if (!t.is<std::string>()) return false;
    *out = t.AsString();
    return true;
  };
  std::string out;
  // A value that is a component must have the text itself: Fail throws, so the other components of
  // its object are not tried.
  if (Component* c = v.is<ComponentId>() ? v.AsComponent() : nullptr) {
    if (fromComponent(*c, &out)) return out;
    ctx.Fail(label + " has no text");
  }
  // A path that ends on a string field is its own text. Any other value that is not an object, a
  // number for example, ends in the "no object" failure below.
  if (v.is<std::string>()) return v.AsString();
  ObjectRef o = v.is<ObjectRef>() ? v.AsObject() : ObjectRef();
  if (!o) ctx.Fail("no object " + label);
  for (const auto& c : o->components())
    if (fromComponent(*c, &out)) return out;
  ctx.Fail(label + " has no text component");
}

// `call OBJ PATH... [ARG...]`: the paths before the last lead to the owner,
// the last names the operation.
void CheckCall(const StepArgs& a) {
  (void)a.CheckTarget(0);
  // Stops at the first word that is not a path, and the operation's arguments start there. In
  // `call name:A Door.Open 3`, with Door a component type, j ends at 2 and the 3 is checked as a
  // literal.
  std::size_t j = 1;
  for (; a.IsPath(j); ++j) a.CheckPath(j);
  if (j == 1) a.Bad("call needs COMPONENT.OPERATION after the object");
  for (std::size_t k = j; k < a.size(); ++k) a.CheckLiteral(k);
}

// Splits the words as CheckCall does and relies on it for at least one path after the selector;
// without one, a[j - 1] would be the selector itself.
void RunCall(StepContext& ctx) {
  const auto& a = ctx.args();
  ObjectRef obj = ResolveSelector(ctx.engine(), ctx.Word(0));
  if (!obj) ctx.Fail("no object " + ctx.Word(0));
  std::size_t j = 1;
  while (ctx.IsPath(j)) ++j;
  const std::string& opPath = a[j - 1].text;
  // Splits at the last dot, so "Door.lock.Open" gives the owner path "Door.lock" and the operation
  // "Open".
  auto dot = opPath.rfind('.');
  std::string ownerPath = opPath.substr(0, dot);
  const std::string opName = opPath.substr(dot + 1);
  Component* c = nullptr;
  try {
    Value owner(obj);
    // Each path before the last starts from the object the previous one led to. With a single path
    // the loop does not run and the owner stays the selected object.
    for (std::size_t k = 1; k + 1 < j; ++k) owner = FollowPath(owner.AsObject(), a[k].text);
    // When the earlier paths end on a component and the last path starts with that component's own
    // type, that very component is used instead of looking the type up again from its object.
    if (owner.is<ComponentId>() && ownerPath.find('.') == std::string::npos &&
        owner.AsComponent()->typeName() == ownerPath)
      c = owner.AsComponent();
    else
      c = FollowPath(owner.AsObject(), ownerPath).AsComponent();
  } catch (const GameFault& e) {
    ctx.Fail(opPath + ": " + e.what());
  }
  if (!c) ctx.Fail("no component for " + opPath);
  const OpInfo* op = c->type().FindOp(opName);
  if (!op) ctx.Fail(c->typeName() + " has no operation \"" + opName + "\"");
  std::vector<Value> args;
  // The arguments are read outside the try below, which catches every std::exception: inside it, a
  // Malformed from Literal would turn into a failed expectation, with the other exit code.
  for (std::size_t k = j; k < a.size(); ++k) args.push_back(ctx.Literal(k));
  // A fault fails the step, whether the operation throws or a routine it
  // starts faults before its first wait.
  Engine& engine = ctx.engine();
  // Taken just before the call, so faults from earlier steps do not count against this one.
  const int faults = engine.faultCount();
  try {
    op->call(*c, args);
  } catch (const std::exception& e) {
    ctx.Fail(opPath + ": " + e.what());
  }
  if (engine.faultCount() != faults) ctx.Fail(opPath + ": " + engine.lastFault());
}

void CheckSet(const StepArgs& a) {
  a.Count(3, 3);
  // The selector is word 0 and the path word 1, so a complete target ends at index 2, where the
  // value stands.
  if (a.CheckTarget(0, true) != 2) a.Bad("set takes OBJ COMPONENT.FIELD VALUE");
  a.CheckLiteral(2);
}

void RunSet(StepContext& ctx) {
  const std::string& path = ctx.args()[1].text;
  ObjectRef obj = ResolveSelector(ctx.engine(), ctx.Word(0));
  if (!obj) ctx.Fail("no object " + ctx.Word(0));
  const Value v = ctx.Literal(2);
  try {
    SetAtPath(obj, path, v);
  } catch (const GameFault& e) {
    ctx.Fail("set " + path + ": " + e.what());
  }
}

// The bool exists for its initialiser, which registers the built-in steps during static
// initialisation.
const bool kBuiltins = [] {
  RegisterStep(
      "wait",
      [](StepContext& ctx) {
        // The handler records a number of frames and returns at once; the runner does the
        // stepping.
        ctx.WaitFrames(FramesFor(ctx.Number(0, 0, StepArgs::kMaxWaitSeconds), ctx.fps()));
      },
      [](const StepArgs& a) {
        a.Count(1, 1);
        (void)a.Number(0, 0, StepArgs::kMaxWaitSeconds);
      });
  RegisterStep(
      "frames",
      [](StepContext& ctx) { ctx.WaitFrames(ctx.WholeNumber(0, 0, StepArgs::kMaxFrames)); },
      [](const StepArgs& a) {
        a.Count(1, 1);
        (void)a.WholeNumber(0, 0, StepArgs::kMaxFrames);
      });

  RegisterStep("call", RunCall, CheckCall);
  RegisterStep("set", RunSet, CheckSet);

  RegisterStep(
      "expect",
      [](StepContext& ctx) {
        std::size_t next;
        // Target sets next to the index after what it used: 1 for a selector alone, 2 with a path.
        // The expected value is read from there.
        Value seen = ctx.Target(0, &next);
        Value want = ctx.Literal(next);
        if (!seen.Matches(want))
          ctx.Fail(ctx.Joined(0, next) + ": expected " + want.ToString() + ", saw " +
                   seen.ToString());
      },
      [](const StepArgs& a) {
        const std::size_t next = a.CheckTarget(0, true);
        if (a.size() != next + 1) a.Bad("expect takes OBJ COMPONENT.FIELD VALUE");
        a.CheckLiteral(next);
      });

  RegisterStep(
      "expect-text",
      [](StepContext& ctx) {
        std::size_t next;
        Value v = ctx.Target(0, &next);
        // The raw word is compared, not a Literal, so an expected 10 is the text "10" and not a
        // number.
        const std::string want = ctx.args()[next].text;
        const std::string label = ctx.Joined(0, next);
        const std::string seen = TextOf(ctx, v, label);
        if (seen != want)
          ctx.Fail(label + ": expected text " + Value(want).ToString() + ", saw " +
                   Value(seen).ToString());
      },
      [](const StepArgs& a) {
        const std::size_t next = a.CheckTarget(0);
        if (a.size() != next + 1) a.Bad("expect-text takes OBJ [COMPONENT.FIELD] \"TEXT\"");
      });

  RegisterStep(
      "expect-active",
      [](StepContext& ctx) {
        std::size_t next;
        Value v = ctx.Target(0, &next);
        const bool want = ctx.Bool(next);
        ObjectRef o = v.AsObject();
        const std::string label = ctx.Joined(0, next);
        // An empty object reference counts as inactive, so expecting false passes when there is no
        // object, while expecting true fails with its own message.
        const bool seen = o && o->activeSelf();
        if (!o && want) ctx.Fail("no object " + label);
        if (seen != want)
          ctx.Fail(label + ": expected active " + (want ? "true" : "false") + ", saw " +
                   (seen ? "true" : "false"));
      },
      [](const StepArgs& a) {
        const std::size_t next = a.CheckTarget(0);
        a.Count(next + 1, next + 1);
        (void)a.Bool(next);
      });

  RegisterStep(
      "expect-loaded",
      [](StepContext& ctx) {
        const std::string& scene = ctx.Word(0);
        const bool want = ctx.Bool(1);
        const bool seen = ctx.engine().scenes().IsLoaded(scene);
        if (seen != want)
          ctx.Fail("scene " + scene + ": expected loaded " + (want ? "true" : "false") + ", saw " +
                   (seen ? "true" : "false"));
      },
      [](const StepArgs& a) {
        // Only the word count and the boolean are checked at reading; the scene name is first used
        // when the step runs.
        a.Count(2, 2);
        (void)a.Bool(1);
      });

  RegisterStep(
      "dump",
      [](StepContext& ctx) {
        std::size_t next;
        Value v = ctx.Target(0, &next);
        PathSaveContext refs;
        Json out;
        // A component is written as its type and fields, an object as SceneLoader saves it.
        // Everything else, an empty component or object reference included, goes through ToJson.
        if (Component* c = v.is<ComponentId>() ? v.AsComponent() : nullptr) {
          out["type"] = c->typeName();
          for (const FieldInfo& f : c->type().fields) out[f.name] = f.save(*c, refs);
        } else if (ObjectRef o = v.is<ObjectRef>() ? v.AsObject() : ObjectRef()) {
          out = SceneLoader::Save(*o, refs);
        } else {
          out = v.ToJson();
        }
        ctx.Print(out.dump(2));
      },
      [](const StepArgs& a) {
        const std::size_t next = a.CheckTarget(0);
        a.Count(next, next);
      });

  RegisterStep(
      "print",
      [](StepContext& ctx) {
        std::string s;
        // The space goes in only once s has text, so the words a and b print as "a b" with none in
        // front.
        for (const auto& t : ctx.args()) s += (s.empty() ? "" : " ") + t.text;
        ctx.Print(s);
      },
      [](const StepArgs&) {});
  return true;
}();
}  // namespace

}  // namespace zarn::scenario
