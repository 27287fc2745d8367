#include "platform/scenario/Steps.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <map>

#include "platform/core/Reflect.h"
#include "platform/core/SceneLoader.h"

namespace zarn::scenario {
namespace {
std::map<std::string, StepHandler>& Handlers() {
  static std::map<std::string, StepHandler> h;
  return h;
}

bool IsSelector(const Token& t) {
  if (t.quoted) return false;
  const std::string& s = t.text;
  return s.rfind("tag:", 0) == 0 || s.rfind("name:", 0) == 0 || s.rfind("has:", 0) == 0 ||
         s.find(":/") != std::string::npos;
}

bool ParseNumber(const std::string& s, double* out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, *out);
  return ec == std::errc() && p == e;
}

// "au[1]" -> name "au", index 1; "volume" -> index -1.
void SplitIndex(const std::string& seg, std::string* name, int* index) {
  auto open = seg.find('[');
  if (open == std::string::npos || seg.back() != ']') {
    *name = seg;
    *index = -1;
    return;
  }
  *name = seg.substr(0, open);
  const std::string num = seg.substr(open + 1, seg.size() - open - 2);
  double d = 0;
  if (!ParseNumber(num, &d) || d < 0) throw GameFault("bad list index in \"" + seg + "\"");
  *index = static_cast<int>(d);
}

std::vector<std::string> SplitDots(const std::string& path) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : path) {
    if (c == '.') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

Component* ComponentOn(SceneObject& o, const std::string& type) {
  if (Component* c = o.GetComponentByName(type)) return c;
  throw GameFault(o.path() + " has no " + type + " component");
}

// Reads one field segment of a component.
Value ReadField(Component& c, const std::string& seg) {
  std::string name;
  int index;
  SplitIndex(seg, &name, &index);
  const FieldInfo* f = c.type().FindField(name);
  if (!f) throw GameFault(c.typeName() + " has no field \"" + name + "\"");
  if (index < 0) return f->get(c);
  if (f->size(c) < 0) throw GameFault(c.typeName() + "." + name + " is not a list");
  return f->getAt(c, index);
}

// Follows the first `count` segments from an object: a segment after an
// object names a component, one after a component names a field.
Value Walk(ObjectRef obj, const std::vector<std::string>& segs, std::size_t count) {
  if (!obj) throw GameFault("no such object");
  Value cur(obj);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& seg = segs[i];
    if (cur.is<ObjectRef>()) {
      ObjectRef o = cur.AsObject();
      if (!o) throw GameFault("reference before \"" + seg + "\" is none");
      cur = Value(ComponentOn(*o, seg)->id());
      continue;
    }
    Component* c = cur.AsComponent();
    if (!c) throw GameFault("reference before \"" + seg + "\" is none");
    cur = ReadField(*c, seg);
  }
  return cur;
}
}  // namespace

bool RegisterStep(std::string name, StepHandler handler) {
  Handlers()[std::move(name)] = std::move(handler);
  return true;
}

const StepHandler* FindStep(const std::string& name) {
  auto it = Handlers().find(name);
  return it == Handlers().end() ? nullptr : &it->second;
}

ObjectRef ResolveSelector(Engine& engine, const std::string& sel) {
  if (sel.rfind("tag:", 0) == 0) return engine.FindWithTag(sel.substr(4));
  if (sel.rfind("name:", 0) == 0) return engine.FindByName(sel.substr(5));
  if (sel.rfind("has:", 0) == 0) {
    if (sel.find('[') != std::string::npos) return ResolveHasWhere(engine, sel.substr(4));
    Component* c = engine.FindComponentByType(sel.substr(4));
    return c ? c->objectRef() : ObjectRef();
  }
  auto colon = sel.find(":/");
  if (colon != std::string::npos) {
    Scene* s = engine.scenes().Get(sel.substr(0, colon));
    return s ? s->Find(sel.substr(colon + 1)) : ObjectRef();
  }
  throw Malformed("\"" + sel + "\" is not an object selector (tag:, name:, has: or SCENE:/Path)");
}

Value FollowPath(ObjectRef obj, const std::string& path) {
  auto segs = SplitDots(path);
  return Walk(obj, segs, segs.size());
}

void StepContext::Print(const std::string& text) const {
  std::cout << text << std::endl;
}

const std::string& StepContext::Word(std::size_t i) const {
  if (i >= args_.size()) Bad("missing argument " + std::to_string(i + 1));
  return args_[i].text;
}

double StepContext::Number(std::size_t i) const {
  double d;
  if (!ParseNumber(Word(i), &d) || args_[i].quoted)
    Bad("\"" + args_[i].text + "\" is not a number");
  return d;
}

Value StepContext::Literal(std::size_t i) const {
  if (i >= args_.size()) Bad("missing argument " + std::to_string(i + 1));
  const Token& t = args_[i];
  if (t.quoted) return Value(t.text);
  double d;
  if (ParseNumber(t.text, &d)) return Value(d);
  if (t.text == "true") return Value(true);
  if (t.text == "false") return Value(false);
  if (t.text == "none" || t.text == "null") return Value();
  if (IsSelector(t)) return Value(ResolveSelector(engine_, t.text));
  if (t.text.size() > 2 && t.text.front() == '(' && t.text.back() == ')') {
    Vec3 v{};
    if (std::sscanf(t.text.c_str(), "(%f,%f,%f)", &v.x, &v.y, &v.z) == 3) return Value(v);
  }
  return Value(t.text);
}

namespace {
// A token names a field path when its first segment is a component type.
bool LooksLikePath(const Token& t) {
  if (t.quoted) return false;
  auto dot = t.text.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  std::string first = t.text.substr(0, dot);
  return Registry::Find(first) != nullptr;
}
}  // namespace

Value StepContext::Target(std::size_t i, std::size_t* next) const {
  const std::string& sel = Word(i);
  if (!IsSelector(args_[i])) Bad("\"" + sel + "\" is not an object selector");
  ObjectRef obj = ResolveSelector(engine_, sel);
  std::size_t j = i + 1;
  Value v(obj);
  if (j < args_.size() && LooksLikePath(args_[j])) {
    if (!obj) Fail("no object " + sel);
    try {
      v = FollowPath(obj, args_[j].text);
    } catch (const GameFault& e) {
      Fail(sel + " " + args_[j].text + ": " + e.what());
    }
    ++j;
  }
  if (next) *next = j;
  return v;
}

ObjectRef StepContext::TargetObject(std::size_t i, std::size_t* next) const {
  Value v = Target(i, next);
  ObjectRef o = v.is<ObjectRef>() || v.is<ComponentId>() ? v.AsObject() : ObjectRef();
  if (!o) Fail("no object " + Word(i) + (next && *next > i + 1 ? " " + args_[i + 1].text : ""));
  return o;
}

// ---- built-in steps ----
namespace {
int FramesFor(double seconds, int fps) {
  return static_cast<int>(seconds * fps + 0.5);
}

std::string TargetLabel(const StepContext& ctx, std::size_t from, std::size_t to) {
  std::string s;
  for (std::size_t k = from; k < to; ++k) s += (k > from ? " " : "") + ctx.args()[k].text;
  return s;
}

// The UI text behind a value: a component with a string field "text", or
// the first such component on an object.
std::string TextOf(const StepContext& ctx, const Value& v, const std::string& label) {
  auto fromComponent = [](Component& c, std::string* out) {
    const FieldInfo* f = c.type().FindField("text");
    if (!f) return false;
    Value t = f->get(c);
    if (!t.is<std::string>()) return false;
    *out = t.AsString();
    return true;
  };
  std::string out;
  if (Component* c = v.is<ComponentId>() ? v.AsComponent() : nullptr) {
    if (fromComponent(*c, &out)) return out;
    ctx.Fail(label + " has no text");
  }
  if (v.is<std::string>()) return v.AsString();
  ObjectRef o = v.is<ObjectRef>() ? v.AsObject() : ObjectRef();
  if (!o) ctx.Fail("no object " + label);
  for (const auto& c : o->components())
    if (fromComponent(*c, &out)) return out;
  ctx.Fail(label + " has no text component");
}

const bool kBuiltins = [] {
  RegisterStep("wait",
               [](StepContext& ctx) { ctx.WaitFrames(FramesFor(ctx.Number(0), ctx.fps())); });
  RegisterStep("frames", [](StepContext& ctx) { ctx.WaitFrames(static_cast<int>(ctx.Number(0))); });

  RegisterStep("call", [](StepContext& ctx) {
    const auto& a = ctx.args();
    ObjectRef obj = ResolveSelector(ctx.engine(), ctx.Word(0));
    if (!obj) ctx.Fail("no object " + ctx.Word(0));
    // Consecutive path tokens: all but the last lead to the owner, the last names the operation.
    std::size_t j = 1;
    while (j < a.size() && LooksLikePath(a[j])) ++j;
    if (j == 1) ctx.Bad("call needs COMPONENT.OPERATION after the object");
    Value owner(obj);
    const std::string& opPath = a[j - 1].text;
    auto dot = opPath.rfind('.');
    std::string ownerPath = opPath.substr(0, dot);
    const std::string opName = opPath.substr(dot + 1);
    try {
      for (std::size_t k = 1; k + 1 < j; ++k) owner = FollowPath(owner.AsObject(), a[k].text);
      ObjectRef base = owner.AsObject();
      Component* c = nullptr;
      if (owner.is<ComponentId>() && ownerPath.find('.') == std::string::npos &&
          owner.AsComponent()->typeName() == ownerPath)
        c = owner.AsComponent();
      else
        c = FollowPath(base, ownerPath).AsComponent();
      if (!c) ctx.Fail("no component for " + opPath);
      const OpInfo* op = c->type().FindOp(opName);
      if (!op) ctx.Fail(c->typeName() + " has no operation \"" + opName + "\"");
      std::vector<Value> args;
      for (std::size_t k = j; k < a.size(); ++k) args.push_back(ctx.Literal(k));
      ctx.engine().Guard(*c, op->name.c_str(), [&] { op->call(*c, args); });
    } catch (const GameFault& e) {
      ctx.Fail(std::string("call ") + opPath + ": " + e.what());
    }
  });

  RegisterStep("set", [](StepContext& ctx) {
    const auto& a = ctx.args();
    ObjectRef obj = ResolveSelector(ctx.engine(), ctx.Word(0));
    if (!obj) ctx.Fail("no object " + ctx.Word(0));
    if (a.size() != 3 || !LooksLikePath(a[1])) ctx.Bad("set takes OBJ COMPONENT.FIELD VALUE");
    auto segs = SplitDots(a[1].text);
    if (segs.size() < 2) ctx.Bad("set needs COMPONENT.FIELD");
    try {
      Component* c = Walk(obj, segs, segs.size() - 1).AsComponent();
      if (!c) ctx.Fail("no component before the last field of " + a[1].text);
      std::string name;
      int index;
      SplitIndex(segs.back(), &name, &index);
      const FieldInfo* f = c->type().FindField(name);
      if (!f) ctx.Fail(c->typeName() + " has no field \"" + name + "\"");
      Value v = ctx.Literal(2);
      if (index < 0)
        f->set(*c, v);
      else
        f->setAt(*c, index, v);
    } catch (const GameFault& e) {
      ctx.Fail("set " + a[1].text + ": " + e.what());
    }
  });

  RegisterStep("expect", [](StepContext& ctx) {
    std::size_t next;
    Value seen = ctx.Target(0, &next);
    if (next == 1) ctx.Bad("expect takes OBJ COMPONENT.FIELD VALUE");
    if (next >= ctx.args().size()) ctx.Bad("expect needs a value");
    Value want = ctx.Literal(next);
    if (!seen.Matches(want))
      ctx.Fail(TargetLabel(ctx, 0, next) + ": expected " + want.ToString() + ", saw " +
               seen.ToString());
  });

  RegisterStep("expect-text", [](StepContext& ctx) {
    std::size_t next;
    Value v = ctx.Target(0, &next);
    if (next >= ctx.args().size()) ctx.Bad("expect-text needs a \"TEXT\"");
    const std::string want = ctx.args()[next].text;
    const std::string label = TargetLabel(ctx, 0, next);
    const std::string seen = TextOf(ctx, v, label);
    if (seen != want)
      ctx.Fail(label + ": expected text " + Value(want).ToString() + ", saw " +
               Value(seen).ToString());
  });

  RegisterStep("expect-active", [](StepContext& ctx) {
    std::size_t next;
    Value v = ctx.Target(0, &next);
    const bool want = ctx.Literal(next).AsBool();
    ObjectRef o = v.AsObject();
    const std::string label = TargetLabel(ctx, 0, next);
    const bool seen = o && o->activeSelf();
    if (!o && want) ctx.Fail("no object " + label);
    if (seen != want)
      ctx.Fail(label + ": expected active " + (want ? "true" : "false") + ", saw " +
               (seen ? "true" : "false"));
  });

  RegisterStep("expect-loaded", [](StepContext& ctx) {
    const std::string& scene = ctx.Word(0);
    const bool want = ctx.Literal(1).AsBool();
    const bool seen = ctx.engine().scenes().IsLoaded(scene);
    if (seen != want)
      ctx.Fail("scene " + scene + ": expected loaded " + (want ? "true" : "false") + ", saw " +
               (seen ? "true" : "false"));
  });

  RegisterStep("dump", [](StepContext& ctx) {
    std::size_t next;
    Value v = ctx.Target(0, &next);
    PathSaveContext refs;
    Json out;
    if (Component* c = v.is<ComponentId>() ? v.AsComponent() : nullptr) {
      out["type"] = c->typeName();
      for (const FieldInfo& f : c->type().fields) out[f.name] = f.save(*c, refs);
    } else if (ObjectRef o = v.is<ObjectRef>() ? v.AsObject() : ObjectRef()) {
      out = SceneLoader::Save(*o, refs);
    } else {
      out = v.ToJson();
    }
    ctx.Print(out.dump(2));
  });

  RegisterStep("print", [](StepContext& ctx) {
    std::string s;
    for (const auto& t : ctx.args()) s += (s.empty() ? "" : " ") + t.text;
    ctx.Print(s);
  });
  return true;
}();
}  // namespace

}  // namespace zarn::scenario
