// The words of scenario steps: numbers, values, object selectors and field
// paths, read the same way when the file is checked and when a step runs.
#include "platform/scenario/Steps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>

#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace zarn::scenario {
namespace {
// Quoting turns a selector into plain text: "tag:Player" in quotes is a string. The three prefixes
// must start the word, while ":/" may stand anywhere in it.
bool IsSelectorToken(const Token& t) {
  if (t.quoted) return false;
  const std::string& s = t.text;
  return s.rfind("tag:", 0) == 0 || s.rfind("name:", 0) == 0 || s.rfind("has:", 0) == 0 ||
         s.find(":/") != std::string::npos;
}

enum class NumberText { NotANumber, Number, TooLarge };

// Plain decimal text (from_chars also reads "inf" and "nan"; callers that
// want finite numbers check).
NumberText ParseNumber(const std::string& s, double* out) {
  if (s.empty()) return NumberText::NotANumber;
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars takes a minus sign but no plus, so a leading plus is stepped over and "+5" reads as
  // 5.
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, *out);
  // The whole text must be used up: "12px" stops at the p and is no number. "1e999" is read to its
  // end and so reaches the range test below.
  if (p != e) return NumberText::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberText::TooLarge;
  return ec == std::errc() ? NumberText::Number : NumberText::NotANumber;
}

// Empty parts are kept: "a..b" gives "a", "" and "b", and an empty text gives one empty part.
// PathProblem relies on this to find stray dots.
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

// "au[1]" -> name "au", index 1; "volume" -> index -1. Nothing when the
// index is not a whole number from 0.
bool SplitIndex(const std::string& seg, std::string* name, int* index) {
  // An empty segment has no bracket, so the test ends before back() would read from an empty
  // string.
  auto open = seg.find('[');
  if (open == std::string::npos || seg.back() != ']') {
    *name = seg;
    *index = -1;
    return true;
  }
  *name = seg.substr(0, open);
  // The index lies between the first bracket and the last character: in "au[12]" the bracket is at
  // 2 and the size is 6, so two characters are read from position 3.
  const auto n =
      ParseWholeNumber<int>(std::string_view(seg).substr(open + 1, seg.size() - open - 2));
  // On this return the name has been written but the index has not, so callers must not read the
  // index after false.
  if (!n || *n < 0) return false;
  *index = *n;
  return true;
}

// For use while a step runs: a bad index becomes a GameFault, which Target turns into a failed
// step.
void SplitIndexOrFault(const std::string& seg, std::string* name, int* index) {
  if (!SplitIndex(seg, name, index)) throw GameFault("bad list index in \"" + seg + "\"");
}

// Why a COMPONENT.FIELD[i].FIELD path cannot be followed, or empty.
std::string PathProblem(const std::string& path) {
  // Indexes first: "levels[1.5]" must not read as the parts "levels[1" and "5]".
  for (std::size_t open = path.find('['); open != std::string::npos;
       open = path.find('[', open + 1)) {
    const std::size_t close = path.find(']', open);
    const auto n =
        close == std::string::npos
            ? std::nullopt
            : ParseWholeNumber<int>(std::string_view(path).substr(open + 1, close - open - 1));
    if (!n || *n < 0)
      return "bad list index \"" +
             path.substr(open, close == std::string::npos ? close : close - open + 1) + "\" in \"" +
             path + "\" (a whole number from 0)";
  }
  for (const std::string& seg : SplitDots(path)) {
    std::string name;
    int index;
    if (seg.empty()) return "\"" + path + "\" has an empty part";
    // "au[1]x" does not end in a bracket, so SplitIndex takes all of it as a name. The bracket
    // left in that name is what refuses it here.
    if (!SplitIndex(seg, &name, &index) || name.empty() ||
        name.find_first_of("[]") != std::string::npos)
      return "\"" + seg + "\" in \"" + path + "\" is not NAME or NAME[INDEX]";
  }
  return {};
}

// A token names a field path when its first segment is a component type.
bool LooksLikePath(const Token& t) {
  if (t.quoted) return false;
  auto dot = t.text.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  // The registry decides, since a dot alone proves nothing: "1.5" has one too. A word whose first
  // part is no registered type is not taken as a path.
  return Registry::Find(std::string_view(t.text).substr(0, dot)) != nullptr;
}

// "(x,y,z)" as a vector of three finite floats.
bool LooksLikeVector(const std::string& s) {
  // Tests the outline alone, so that PlainLiteral can report "(1,b)" as a bad vector and still
  // leave "(hello)" a bare word.
  return s.size() > 2 && s.front() == '(' && s.back() == ')' && s.find(',') != std::string::npos;
}
std::optional<Vec3> ParseVector(const std::string& s) {
  // Starts with one empty part so that out.back() exists from the first character on. "(1,,3)"
  // gives an empty middle part, which ParseNumber then refuses.
  const std::vector<std::string> parts = [&] {
    std::vector<std::string> out(1);
    for (char c : s.substr(1, s.size() - 2)) {
      if (c == ',')
        out.emplace_back();
      else
        out.back() += c;
    }
    return out;
  }();
  if (parts.size() != 3) return std::nullopt;
  Vec3 v;
  for (int k = 0; k < 3; ++k) {
    double d = 0;
    if (ParseNumber(parts[static_cast<std::size_t>(k)], &d) != NumberText::Number)
      return std::nullopt;
    const std::optional<float> f = NumberAs<float>(d);
    if (!f) return std::nullopt;
    v[k] = *f;
  }
  return v;
}

// The value of a token that needs no game to tell: strings, numbers,
// true/false, none, vectors. Nothing for selectors and other bare words.
// A number or vector that cannot be one is malformed.
std::optional<Value> PlainLiteral(const Token& t) {
  // Must come before the other readings, so that "5" or "true" in quotes stays a string.
  if (t.quoted) return Value(t.text);
  double d = 0;
  switch (ParseNumber(t.text, &d)) {
    case NumberText::Number:
      if (!std::isfinite(d)) throw Malformed("\"" + t.text + "\" is not a finite number");
      return Value(d);
    case NumberText::TooLarge:
      throw Malformed("\"" + t.text + "\" is too large a number");
    case NumberText::NotANumber:
      break;
  }
  if (t.text == "true") return Value(true);
  if (t.text == "false") return Value(false);
  if (t.text == "none" || t.text == "null") return Value();
  if (LooksLikeVector(t.text)) {
    if (auto v = ParseVector(t.text)) return Value(*v);
    throw Malformed("\"" + t.text + "\" is not a vector of three finite numbers (x,y,z)");
  }
  return std::nullopt;
}

// has:COMPONENT[FIELD=VALUE], read alike when the file is checked and when
// the step runs: the type must have that field, and the value reads as a
// step's value does (a bare word or "quoted" is a string).
struct HasWhere {
  std::string type, field;
  Value want;
};

// The bracket tells the filtered form from plain has:COMPONENT, which ResolveSelector looks up by
// type alone.
bool IsHasWhere(const std::string& sel) {
  return sel.rfind("has:", 0) == 0 && sel.find('[') != std::string::npos;
}

HasWhere ParseHasWhere(const std::string& sel) {
  const std::string filter = sel.substr(4);
  const auto open = filter.find('[');
  // The search starts at the bracket and takes the first equals sign, so a value may hold further
  // ones.
  const auto eq = filter.find('=', open);
  if (open == 0 || eq == std::string::npos || filter.back() != ']')
    throw Malformed("\"" + sel + "\" is not has:COMPONENT[FIELD=VALUE]");
  // For has:Door[open=true] the filter is "Door[open=true]" with the bracket at 4 and the equals
  // sign at 9. The type is the first 4 characters, the field the 9-4-1 = 4 after the bracket, and
  // the value below the 15-9-2 = 4 before the closing one.
  HasWhere h{filter.substr(0, open), filter.substr(open + 1, eq - open - 1), {}};
  const TypeInfo* info = Registry::Find(h.type);
  if (!info) throw Malformed(sel + ": no component type " + h.type);
  if (!info->FindField(h.field)) throw Malformed(sel + ": " + h.type + " has no field " + h.field);
  const std::string value = filter.substr(eq + 1, filter.size() - eq - 2);
  // These quotes are part of the token's text, not Tokenize's. With them level="5" is compared as
  // a string, without them as the number 5.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    h.want = Value(value.substr(1, value.size() - 2));
  else
    h.want = PlainLiteral(Token{value, false}).value_or(Value(value));
  return h;
}

// Searches depth first, an object before its children, and returns the first match. An inactive
// object hides its whole subtree. An object that has the component but not the wanted value does
// not end the search: its children are still tried.
ObjectRef FindWhere(SceneObject& o, const HasWhere& h) {
  if (!o.activeSelf()) return {};
  if (Component* c = o.GetComponentByName(h.type))
    if (const FieldInfo* f = c->type().FindField(h.field))
      if (f->get(*c).Matches(h.want)) return ObjectRef(&o);
  for (SceneObject* child : o.children())
    if (ObjectRef hit = FindWhere(*child, h)) return hit;
  return {};
}

// With several matches the order of the loaded scenes and their roots decides which one is
// returned. No match gives an empty reference, while a malformed filter throws.
ObjectRef ResolveHasWhere(Engine& engine, const std::string& sel) {
  const HasWhere h = ParseHasWhere(sel);
  for (const auto& scene : engine.scenes().loaded())
    for (ObjectRef root : scene->GetRootGameObjects())
      if (root)
        if (ObjectRef hit = FindWhere(*root, h)) return hit;
  return {};
}

Component* ComponentOn(SceneObject& o, const std::string& type) {
  if (Component* c = o.GetComponentByName(type)) return c;
  throw GameFault(o.path() + " has no " + type + " component");
}

// Reads one field segment of a component.
Value ReadField(Component& c, const std::string& seg) {
  std::string name;
  int index;
  SplitIndexOrFault(seg, &name, &index);
  const FieldInfo* f = c.type().FindField(name);
  if (!f) throw GameFault(c.typeName() + " has no field \"" + name + "\"");
  // An index of -1 means the segment had no brackets, so the field is read whole, even when it is
  // a list.
  if (index < 0) return f->get(c);
  // A negative size marks a field that is not a list. An index past the end is left to getAt.
  if (f->size(c) < 0) throw GameFault(c.typeName() + "." + name + " is not a list");
  return f->getAt(c, index);
}

// Follows the first `count` segments from an object: a segment after an
// object names a component, one after a component names a field.
Value Walk(ObjectRef obj, const std::vector<std::string>& segs, std::size_t count) {
  // In "Door.target.Lamp.on", Door is a component of the object, target a field that refers to
  // another object, Lamp a component there and on its field. The kind of the current value, not
  // the position in the path, decides how the next segment is read.
  if (!obj) throw GameFault("no such object");
  Value cur(obj);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& seg = segs[i];
    if (cur.is<ObjectRef>()) {
      ObjectRef o = cur.AsObject();
      if (!o) throw GameFault("reference before \"" + seg + "\" is none");
      // The component is carried as its id, and the next segment turns it back into a pointer
      // through AsComponent.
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

// A well-formed selector that finds nothing gives an empty reference and leaves the error to the
// caller. Malformed ones throw.
ObjectRef ResolveSelector(Engine& engine, const std::string& sel) {
  if (sel.rfind("tag:", 0) == 0) return engine.FindWithTag(sel.substr(4));
  if (sel.rfind("name:", 0) == 0) return engine.FindByName(sel.substr(5));
  // Must stay ahead of the plain has: case, which would take "Door[open=true]" as the name of a
  // type.
  if (IsHasWhere(sel)) return ResolveHasWhere(engine, sel);
  if (sel.rfind("has:", 0) == 0) {
    Component* c = engine.FindComponentByType(sel.substr(4));
    return c ? c->objectRef() : ObjectRef();
  }
  auto colon = sel.find(":/");
  if (colon != std::string::npos) {
    Scene* s = engine.scenes().Get(sel.substr(0, colon));
    // The cut keeps the slash with the path: "Main:/Door" asks the scene "Main" for "/Door".
    return s ? s->Find(sel.substr(colon + 1)) : ObjectRef();
  }
  throw Malformed("\"" + sel + "\" is not an object selector (tag:, name:, has: or SCENE:/Path)");
}

// Accepts a path that stops at a component, in which case the value is that component's id.
Value FollowPath(ObjectRef obj, const std::string& path) {
  auto segs = SplitDots(path);
  return Walk(obj, segs, segs.size());
}

void SetAtPath(ObjectRef obj, const std::string& path, const Value& value) {
  auto segs = SplitDots(path);
  if (segs.size() < 2) throw GameFault("\"" + path + "\" names no field");
  // Walk stops one segment short, because the last one is to be written, not read. For "Lamp.on"
  // it returns Lamp, and the field on is set below.
  Component* c = Walk(obj, segs, segs.size() - 1).AsComponent();
  if (!c) throw GameFault("no component before the last field of " + path);
  std::string name;
  int index;
  SplitIndexOrFault(segs.back(), &name, &index);
  const FieldInfo* f = c->type().FindField(name);
  if (!f) throw GameFault(c->typeName() + " has no field \"" + name + "\"");
  if (index < 0)
    f->set(*c, value);
  else
    f->setAt(*c, index, value);
}

// ---- the checks of a step's words ----
void StepArgs::Count(std::size_t min, std::size_t max) const {
  if (size() >= min && size() <= max) return;
  auto n = [](std::size_t k) { return std::to_string(k) + (k == 1 ? " argument" : " arguments"); };
  // Two bounds read as a range: Count(1, 2) with three words says "takes 1 to 2 arguments, got 3".
  // Equal bounds name a single number.
  std::string want = max == kAny  ? "at least " + n(min)
                     : min == max ? n(min)
                                  : std::to_string(min) + " to " + n(max);
  Bad("takes " + want + ", got " + std::to_string(size()));
}

// Also serves as the range check for methods such as Number and CheckLiteral, which call it before
// they index args_ themselves. The message counts arguments from 1.
const std::string& StepArgs::Word(std::size_t i) const {
  if (i >= args_.size()) Bad("missing argument " + std::to_string(i + 1));
  return args_[i].text;
}

double StepArgs::Number(std::size_t i) const {
  const std::string& w = Word(i);
  double d = 0;
  // A quoted number is a string and is refused without being parsed.
  const NumberText kind = args_[i].quoted ? NumberText::NotANumber : ParseNumber(w, &d);
  if (kind == NumberText::NotANumber) Bad("\"" + w + "\" is not a number");
  // "inf" and "nan" parse as numbers and must be stopped here. A NaN would pass the range test of
  // the other overload, since both of its comparisons would be false.
  if (kind == NumberText::TooLarge || !std::isfinite(d))
    Bad("\"" + w + "\" is not a finite number");
  return d;
}

double StepArgs::Number(std::size_t i, double lo, double hi) const {
  const double d = Number(i);
  if (d < lo || d > hi)
    Bad("\"" + args_[i].text + "\" is outside " + FormatNumber(lo) + " to " + FormatNumber(hi));
  return d;
}

int StepArgs::WholeNumber(std::size_t i, int lo, int hi) const {
  const double d = Number(i);
  // Compares values, not spelling, so "3.0" is accepted as 3. The range is checked before the
  // cast, and as both bounds are ints the result fits.
  if (d != std::trunc(d)) Bad("\"" + args_[i].text + "\" is not a whole number");
  return static_cast<int>(Number(i, lo, hi));
}

bool StepArgs::Bool(std::size_t i) const {
  const std::string& w = Word(i);
  if (args_[i].quoted || (w != "true" && w != "false"))
    Bad("expected true or false, saw \"" + w + "\"");
  return w == "true";
}

// The words passed over are gathered as the loop goes, so when none matches the message lists them
// all. The returned reference is to the argument's text, not to the list.
const std::string& StepArgs::OneOf(std::size_t i, std::initializer_list<const char*> words) const {
  const std::string& w = Word(i);
  std::string all;
  for (const char* c : words) {
    if (w == c) return w;
    all += (all.empty() ? "" : ", ") + std::string(c);
  }
  Bad("expected one of " + all + ", saw \"" + w + "\"");
}

bool StepArgs::IsSelector(std::size_t i) const {
  return i < args_.size() && IsSelectorToken(args_[i]);
}

// An index past the end gives false rather than an error, which lets CheckTarget and Target ask
// about an optional next word.
bool StepArgs::IsPath(std::size_t i) const {
  return i < args_.size() && LooksLikePath(args_[i]);
}

void StepArgs::CheckPath(std::size_t i) const {
  if (std::string why = PathProblem(Word(i)); !why.empty()) Bad(why);
}

// Returns the index after the target, and must take up the same words as Target does at run time.
// From 0, "tag:Player Health.value 5" gives 2 if Health is a registered type and 1 if not. No
// object is looked up.
std::size_t StepArgs::CheckTarget(std::size_t i, bool needPath) const {
  const std::string& sel = Word(i);
  if (!IsSelector(i))
    Bad("\"" + sel + "\" is not an object selector (tag:, name:, has: or SCENE:/Path)");
  // The result is dropped: the call is made for the exception it throws on a bad filter.
  if (IsHasWhere(sel)) (void)ParseHasWhere(sel);
  std::size_t j = i + 1;
  if (IsPath(j)) {
    CheckPath(j);
    ++j;
  } else if (needPath) {
    Bad("expected COMPONENT.FIELD after " + sel);
  }
  return j;
}

void StepArgs::CheckLiteral(std::size_t i) const {
  (void)Word(i);
  // PlainLiteral throws for numbers and vectors that cannot be read. Other bare words pass,
  // because Literal takes them as strings.
  if (!PlainLiteral(args_[i]) && IsSelector(i) && IsHasWhere(args_[i].text))
    (void)ParseHasWhere(args_[i].text);
}

// The end is exclusive and cut to the argument count. Words are joined by one blank and without
// their quotes, however they were spaced in the file.
std::string StepArgs::Joined(std::size_t from, std::size_t to) const {
  std::string s;
  for (std::size_t k = from; k < std::min(to, args_.size()); ++k)
    s += (k > from ? " " : "") + args_[k].text;
  return s;
}

// ---- the running step ----
void StepContext::Print(const std::string& text) const {
  // endl flushes, so the line is out even if the process stops abruptly afterwards.
  std::cout << text << std::endl;
}

Value StepContext::Literal(std::size_t i) const {
  (void)Word(i);
  // Plain values come first, then selectors, and what is left is a string. A selector that finds
  // nothing gives an empty reference here, not a failure.
  if (std::optional<Value> v = PlainLiteral(args_[i])) return *v;
  const Token& t = args_[i];
  if (IsSelectorToken(t)) return Value(ResolveSelector(engine_, t.text));
  return Value(t.text);
}

Value StepContext::Target(std::size_t i, std::size_t* next) const {
  const std::string& sel = Word(i);
  if (!IsSelector(i)) Bad("\"" + sel + "\" is not an object selector");
  ObjectRef obj = ResolveSelector(engine_, sel);
  std::size_t j = i + 1;
  Value v(obj);
  if (IsPath(j)) {
    // Without a path a missing object is no failure: the caller receives an empty reference and
    // can test for it. Following a path needs the object, so there it fails.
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
  // A path may end at an object or a component. Values of other kinds, such as a number, become an
  // empty reference and fail below, so callers get an object or an exception.
  ObjectRef o = v.is<ObjectRef>() || v.is<ComponentId>() ? v.AsObject() : ObjectRef();
  // Target has set next by now, and a value beyond i + 1 means that a path was read, so its word
  // joins the message.
  if (!o) Fail("no object " + Word(i) + (next && *next > i + 1 ? " " + args_[i + 1].text : ""));
  return o;
}

}  // namespace zarn::scenario
