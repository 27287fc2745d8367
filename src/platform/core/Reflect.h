/*
 * Turns member pointers into type-erased accessors, so that code holding a plain Component can
 * load, save, read, write and call into it by name. BuildTypeInfo passes a Describe<T> to the
 * class's describe, which fills a TypeInfo with closures; each one casts the component back to T
 * and leaves the conversion to FieldTraits or ArgFrom. TypeOf keeps one TypeInfo per class, and
 * the registry maps names to them. The casts are unchecked, so a TypeInfo's closures may be used
 * only on components of its class or of one derived from it.
 */
#pragma once
// Declare once: each component class lists its scene fields and operations
// in a static `describe` function beside the class,
//
//   static void describe(Describe<UI>& d) {
//     d.field("messages", &UI::messages)
//      .op("SetTxt_Message", &UI::SetTxt_Message);
//   }
//
// and registers itself in its source file with ZARN_REGISTER(UI). Scene
// loading, the scenario runner, UI bindings and animation events all read
// that one list. Numbered fields (axis1Value ... axis28Value) are one array
// and one line: d.indexed("axis{}Value", &T::axisValues, 1).
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Value.h"

namespace zarn {

// ---- where a value is being loaded, for messages and deferred references ----
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // These four say where loading stands and become the prefix of Fail's message, which skips empty
  // ones. Code that descends into a value updates them, as the list loader does with field.
  std::string file;
  std::string object;
  std::string component;
  std::string field;

  [[noreturn]] void Fail(const std::string& what) const;
  // References are resolved once every object of the scene exists. `want` is
  // the component type the reference must carry, or empty for an object.
  // `assign` returns false when the object lacks the wanted component.
  virtual void DeferRef(const Json& j, std::string want, std::function<bool(ObjectRef)> assign) = 0;
  [[nodiscard]] virtual const AssetStore& assets() const = 0;
};

class SaveContext {
 public:
  virtual ~SaveContext() = default;
  // Object and component references both save through this call, so the context decides how a
  // reference is written.
  [[nodiscard]] virtual Json Ref(ObjectRef obj) const = 0;
};

// Writes references as scene paths, for dumps and values.
class PathSaveContext : public SaveContext {
 public:
  [[nodiscard]] Json Ref(ObjectRef obj) const override;
};

// Cuts the type out of the compiler's text for this instantiation: "[with T = zarn::UI; ...]" or
// "[T = zarn::UI]" both give "UI". This relies on the GCC and Clang form of __PRETTY_FUNCTION__.
// The view points into static storage and stays valid. Namespaces are dropped, so two classes that
// differ only by namespace get the same name and cannot both be registered.
template <class T>
std::string_view TypeNameOf() {
  std::string_view p = __PRETTY_FUNCTION__;
  auto start = p.find("T = ") + 4;
  auto end = p.find_first_of(";]", start);
  std::string_view full = p.substr(start, end - start);
  auto colon = full.rfind("::");
  return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

// ---- value traits: how a field type reads from JSON and converts ----
template <class T, class = void>
struct FieldTraits;

// The general template has no body, so describing a field whose type has no specialization fails
// to compile. A new field type needs Load, Save, Get and Set here.
template <>
struct FieldTraits<bool> {
  static void Load(bool& t, const Json& j, LoadContext& c) {
    if (!j.is_boolean()) c.Fail("expected true or false");
    t = j.get<bool>();
  }
  static Json Save(const bool& t, const SaveContext&) { return t; }
  static Value Get(const bool& t) { return t; }
  static void Set(bool& t, const Value& v) { t = v.AsBool(); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static void Load(T& t, const Json& j, LoadContext& c) {
    if (!j.is_number()) c.Fail("expected a number");
    if constexpr (std::is_integral_v<T>) {
      // JSON tells 2 from 2.0: an integral field refuses 2.0 as floating point, while a float
      // field takes both.
      if (!j.is_number_integer()) c.Fail("expected a whole number");
    }
    const std::optional<T> n = NumberAs<T>(j);
    if (!n) c.Fail(NumberMisfit<T>(j));
    t = *n;
  }
  static Json Save(const T& t, const SaveContext&) { return t; }
  // Numbers of every width travel in a Value as double; Set converts back through CheckedNumber.
  static Value Get(const T& t) { return static_cast<double>(t); }
  static void Set(T& t, const Value& v) { t = CheckedNumber<T>(v.AsNumber()); }
};

// Enums are stored as their int number, so reordering enumerators changes what existing scene
// files mean.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Load(T& t, const Json& j, LoadContext& c) {
    if (!j.is_number_integer()) c.Fail("expected a whole number");
    const std::optional<int> n = NumberAs<int>(j);
    if (!n) c.Fail(NumberMisfit<int>(j));
    t = static_cast<T>(*n);
  }
  static Json Save(const T& t, const SaveContext&) { return static_cast<int>(t); }
  static Value Get(const T& t) { return static_cast<double>(static_cast<int>(t)); }
  static void Set(T& t, const Value& v) { t = static_cast<T>(CheckedNumber<int>(v.AsNumber())); }
};

template <>
struct FieldTraits<std::string> {
  static void Load(std::string& t, const Json& j, LoadContext& c) {
    if (!j.is_string()) c.Fail("expected a string");
    t = j.get<std::string>();
  }
  static Json Save(const std::string& t, const SaveContext&) { return t; }
  static Value Get(const std::string& t) { return t; }
  static void Set(std::string& t, const Value& v) { t = v.AsString(); }
};

void LoadFloats(float* out, int n, int minN, const Json& j, LoadContext& c);

template <>
struct FieldTraits<Vec2> {
  // LoadFloats writes on from the address of x, so x and y must stay adjacent floats in this
  // order. Vec3 and the r, g, b, a of Color depend on the same layout.
  static void Load(Vec2& t, const Json& j, LoadContext& c) { LoadFloats(&t.x, 2, 2, j, c); }
  static Json Save(const Vec2& t, const SaveContext&) { return Json::array({t.x, t.y}); }
  // A Vec2 travels as a Vec3 with z 0, and Set drops whatever z it is given.
  static Value Get(const Vec2& t) { return Vec3(t.x, t.y, 0); }
  static void Set(Vec2& t, const Value& v) {
    Vec3 a = v.AsVec3();
    t = {a.x, a.y};
  }
};
template <>
struct FieldTraits<Vec3> {
  static void Load(Vec3& t, const Json& j, LoadContext& c) { LoadFloats(&t.x, 3, 3, j, c); }
  static Json Save(const Vec3& t, const SaveContext&) { return Json::array({t.x, t.y, t.z}); }
  static Value Get(const Vec3& t) { return t; }
  static void Set(Vec3& t, const Value& v) { t = v.AsVec3(); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quat> {
  static void Load(Quat& t, const Json& j, LoadContext& c) {
    Vec3 e;
    // Loaded into a local first, so a bad list leaves the rotation as it was.
    LoadFloats(&e.x, 3, 3, j, c);
    t = EulerDegrees(e);
  }
  static Json Save(const Quat& t, const SaveContext&) {
    // Several sets of angles describe one rotation, so the saved numbers may differ from the ones
    // that were loaded.
    Vec3 e = ToEulerDegrees(t);
    return Json::array({e.x, e.y, e.z});
  }
  static Value Get(const Quat& t) { return ToEulerDegrees(t); }
  static void Set(Quat& t, const Value& v) { t = EulerDegrees(v.AsVec3()); }
};
template <>
struct FieldTraits<Color> {
  static void Load(Color& t, const Json& j, LoadContext& c) {
    // Must come before the load: a list of three numbers leaves alpha alone, so [1, 0, 0] becomes
    // opaque red.
    t.a = 1;
    LoadFloats(&t.r, 4, 3, j, c);
  }
  static Json Save(const Color& t, const SaveContext&) { return Json::array({t.r, t.g, t.b, t.a}); }
  static Value Get(const Color& t) { return t; }
  static void Set(Color& t, const Value& v) { t = v.AsColor(); }
};

template <>
struct FieldTraits<ObjectRef> {
  static void Load(ObjectRef& t, const Json& j, LoadContext& c) {
    // The callback keeps a reference to the field and runs after this function has returned, so
    // the field must stay at its address until the references are resolved.
    c.DeferRef(j, "", [&t](ObjectRef o) {
      t = o;
      return true;
    });
  }
  static Json Save(const ObjectRef& t, const SaveContext& s) { return s.Ref(t); }
  static Value Get(const ObjectRef& t) { return t; }
  static void Set(ObjectRef& t, const Value& v) { t = v.AsObject(); }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Load(Ref<T>& t, const Json& j, LoadContext& c) {
    c.DeferRef(j, std::string(TypeNameOf<T>()), [&t](ObjectRef o) {
      // An empty reference is accepted and clears the field. False is returned only when there is
      // an object but it has no T, for example a Ref<UI> pointed at an object without a UI.
      T* comp = o ? o->GetComponent<T>() : nullptr;
      t = Ref<T>(comp);
      return !o || comp != nullptr;
    });
  }
  static Json Save(const Ref<T>& t, const SaveContext& s) {
    // What is saved is the object that owns the component; loading finds the component on it again
    // by type.
    return t ? s.Ref(ObjectRef(&t->gameObject())) : Json();
  }
  static Value Get(const Ref<T>& t) { return t.id(); }
  static void Set(Ref<T>& t, const Value& v) {
    // Takes a component, an object that carries one, or none, which clears the reference. A
    // component of another class throws before t is touched.
    Component* c = v.AsComponent();
    T* typed = dynamic_cast<T*>(c);
    if (c && !typed) throw GameFault("component is not a " + std::string(TypeNameOf<T>()));
    if (!c && !v.isNone()) {
      if (ObjectRef o = v.AsObject()) typed = o->GetComponent<T>();
    }
    t = Ref<T>(typed);
  }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static void Load(AssetRef<T>& t, const Json& j, LoadContext& c) {
    // Null means no asset. A name is looked up at once, not deferred like an object reference, and
    // an unknown one fails the load. Save writes the same name back, or null for an empty
    // reference.
    if (j.is_null()) {
      t = AssetRef<T>();
      return;
    }
    if (!j.is_string()) c.Fail("expected the name of an asset");
    const T* a = c.assets().Find<T>(j.get<std::string>());
    if (!a)
      c.Fail("no " + std::string(AssetKind<T>::kind) + " asset named \"" + j.get<std::string>() +
             "\" in the asset manifest");
    t = AssetRef<T>(a);
  }
  static Json Save(const AssetRef<T>& t, const SaveContext&) { return t ? Json(t->name) : Json(); }
  static Value Get(const AssetRef<T>& t) { return t ? Value(t->name) : Value(); }
  static void Set(AssetRef<T>&, const Value&) {
    throw GameFault("assets cannot be set from a value");
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  using E = FieldTraits<T>;
  static void Load(std::vector<T>& t, const Json& j, LoadContext& c) {
    if (!j.is_array()) c.Fail("expected a list");
    t.clear();
    // The full size is set before any entry loads, because reference entries hand their address to
    // DeferRef; growing the list entry by entry could move them and leave those callbacks
    // dangling.
    t.resize(j.size());
    const std::string base = c.field;
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Gives messages the index of the bad entry, such as "doors[2]", and "rows[1][0]" for a list
      // within a list. The plain name is put back after the loop.
      c.field = base + "[" + std::to_string(i) + "]";
      if constexpr (std::is_same_v<T, bool>) {
        // std::vector<bool> packs its bits and has no bool& to pass to Load, so the value goes
        // through a local.
        bool b = false;
        FieldTraits<bool>::Load(b, j[i], c);
        t[i] = b;
      } else {
        E::Load(t[i], j[i], c);
      }
    }
    c.field = base;
  }
  static Json Save(const std::vector<T>& t, const SaveContext& s) {
    Json out = Json::array();
    for (std::size_t i = 0; i < t.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>)
        out.push_back(static_cast<bool>(t[i]));
      else
        out.push_back(E::Save(t[i], s));
    }
    return out;
  }
  // No save context is at hand here, so references inside the list come out as scene paths.
  static Value Get(const std::vector<T>& t) { return Save(t, PathSaveContext{}); }
  static void Set(std::vector<T>&, const Value&) {
    throw GameFault("a whole list cannot be set; set its entries");
  }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

// ---- the reflected description of one component class ----
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, LoadContext&)> load;
  std::function<Json(const Component&, const SaveContext&)> save;
  std::function<Value(const Component&)> get;
  std::function<void(Component&, const Value&)> set;
  // Lists: size() is -1 for fields that are not lists.
  std::function<int(const Component&)> size;
  // getAt and setAt stay empty for fields that are not lists, and calling an empty std::function
  // throws; check size() for -1 first.
  std::function<Value(const Component&, int)> getAt;
  std::function<void(Component&, int, const Value&)> setAt;
};

struct OpInfo {
  std::string name;
  // The exact number of arguments call expects; any other count throws a GameFault before the
  // method runs.
  int arity = 0;
  std::function<void(Component&, std::span<const Value>)> call;
};

struct TypeInfo {
  // A frame callback of the class called without the virtual dispatch: the
  // engine's per-frame lists hold one beside each component, so a call needs
  // no load from the component before it jumps.
  using FrameCall = void (*)(Component&);

  std::string name;
  // Empty for an abstract class or one without a default constructor, so test it before calling.
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  bool hasUpdate = false;
  bool hasFixedUpdate = false;
  bool hasLateUpdate = false;
  // The class itself; the direct calls below hold only for components of
  // exactly this class.
  const std::type_info* cls = nullptr;
  // Null for an abstract class. For others all three are set even when the class overrides
  // nothing, so the has flags, not these pointers, tell whether a callback does the class's own
  // work.
  FrameCall update = nullptr;
  FrameCall fixedUpdate = nullptr;
  FrameCall lateUpdate = nullptr;

  [[nodiscard]] const FieldInfo* FindField(std::string_view n) const;
  [[nodiscard]] const OpInfo* FindOp(std::string_view n) const;
};

namespace detail {
template <class A>
std::decay_t<A> ArgFrom(const Value& v) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, Value>)
    return v;
  else if constexpr (std::is_same_v<D, bool>)
    return v.AsBool();
  else if constexpr (std::is_arithmetic_v<D>)
    return CheckedNumber<D>(v.AsNumber());
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return v.AsString();
  else if constexpr (std::is_same_v<D, Vec3>)
    return v.AsVec3();
  else if constexpr (std::is_same_v<D, Color>)
    return v.AsColor();
  else if constexpr (std::is_same_v<D, ObjectRef>)
    return v.AsObject();
  else {
    // Remaining types, such as enums, Vec2 and Ref<T>, convert by the same Set as fields do. Types
    // whose Set refuses, lists and assets, therefore throw when the operation is called.
    D out{};
    FieldTraits<D>::Set(out, v);
    return out;
  }
}
void StartReturnedRoutine(Component& c, Routine r);
[[noreturn]] void ThrowArity(std::string_view op, int want, std::size_t got);
}  // namespace detail

template <class T>
class Describe {
 public:
  explicit Describe(TypeInfo& info) : info_(info) {}

  // C is deduced apart from T because a member inherited from a base has the base's pointer type,
  // even when written as &T::member.
  template <class M, class C>
  Describe& field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    // The generic lambda serves both const and mutable components: save and get reach the member
    // as const, load and set as writable.
    Add<M>(
        name, [member](auto& self) -> auto& { return self.*member; });
    return *this;
  }

  // Numbered fields kept in one array: with pattern "axis{}Value" and first
  // 1, axis1Value, axis2Value, ... are the entries 0, 1, ... of `member`.
  template <class E, std::size_t N, class C>
  Describe& indexed(std::string_view pattern, std::array<E, N> C::*member, int first = 0) {
    static_assert(std::is_base_of_v<C, T>);
    const std::size_t at = pattern.find("{}");
    if (at == std::string_view::npos) throw std::logic_error("indexed field without {}");
    for (std::size_t i = 0; i < N; ++i) {
      std::string name(pattern.substr(0, at));
      // Numbers are not padded: with first 1 and 28 entries, i = 0 gives axis1Value and i = 27
      // gives axis28Value.
      name += std::to_string(first + static_cast<int>(i));
      name += pattern.substr(at + 2);
      Add<E>(
          std::move(name), [ member, i ](auto& self) -> auto& { return (self.*member)[i]; });
    }
    return *this;
  }

  // Matches non-const member functions; an overloaded one needs a cast at the call to pick the
  // overload.
  template <class R, class C, class... A>
  Describe& op(const char* name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    OpInfo o;
    o.name = name;
    o.arity = sizeof...(A);
    // The closure keeps the name pointer itself, not a copy of the text, so pass a string literal.
    o.call = [fn, name](Component& c, std::span<const Value> args) {
      // Must precede Invoke, which indexes the span without a bounds check.
      if (args.size() != sizeof...(A)) detail::ThrowArity(name, sizeof...(A), args.size());
      Invoke(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
    };
    Replace(info_.ops, std::move(o));
    return *this;
  }

  // Takes over the fields and operations a base class declares.
  template <class B>
  Describe& base() {
    static_assert(std::is_base_of_v<B, T>);
    // Both describers write into the same TypeInfo, and entries with equal names replace each
    // other. Call base first in describe so that the class's own entries win; called last, the
    // base's would.
    Describe<B> b(info_);
    B::describe(b);
    return *this;
  }

 private:
  template <class R, class C, class... A, std::size_t... I>
  static void Invoke(T& self, R (C::*fn)(A...), std::span<const Value> args,
                     std::index_sequence<I...>) {
    // A returned Routine has yet to be started, so it is handed to the component; any other result
    // is discarded.
    if constexpr (std::is_same_v<R, Routine>)
      detail::StartReturnedRoutine(self, (self.*fn)(detail::ArgFrom<A>(args[I])...));
    else
      (void)(self.*fn)(detail::ArgFrom<A>(args[I])...);
  }
  // One field reached through `access(component)`, a reference to its value.
  template <class M, class Access>
  void Add(std::string name, Access access) {
    FieldInfo f;
    f.name = std::move(name);
    f.load = [access](Component& c, const Json& j, LoadContext& ctx) {
      FieldTraits<M>::Load(access(static_cast<T&>(c)), j, ctx);
    };
    f.save = [access](const Component& c, const SaveContext& s) {
      return FieldTraits<M>::Save(access(static_cast<const T&>(c)), s);
    };
    f.get = [access](const Component& c) {
      return FieldTraits<M>::Get(access(static_cast<const T&>(c)));
    };
    f.set = [access](Component& c, const Value& v) {
      FieldTraits<M>::Set(access(static_cast<T&>(c)), v);
    };
    if constexpr (IsVector<M>::value) {
      using E = typename IsVector<M>::Element;
      f.size = [access](const Component& c) {
        return static_cast<int>(access(static_cast<const T&>(c)).size());
      };
      f.getAt = [access](const Component& c, int i) {
        const auto& list = access(static_cast<const T&>(c));
        return FieldTraits<E>::Get(static_cast<E>(at(list, i)));
      };
      f.setAt = [access](Component& c, int i, const Value& v) {
        auto& list = access(static_cast<T&>(c));
        // Works on a copy, since std::vector<bool> has no element references; a Set that throws
        // also leaves the list unchanged.
        E e = at(list, i);
        FieldTraits<E>::Set(e, v);
        list[static_cast<std::size_t>(i)] = e;
      };
    } else {
      // Differs from 0, which is a list without entries.
      f.size = [](const Component&) { return -1; };
    }
    Replace(info_.fields, std::move(f));
  }
  // Keeps names unique within a list, so a lookup has one possible match. A replaced entry stays
  // in its old position, which keeps the order of the fields.
  template <class Info>
  static void Replace(std::vector<Info>& list, Info item) {
    for (auto& existing : list)
      if (existing.name == item.name) {
        existing = std::move(item);
        return;
      }
    list.push_back(std::move(item));
  }
  TypeInfo& info_;
};

// Starts the operation `name` of `c` with one numeric argument: a routine
// started by its name, as tools do. Unknown names are logged and ignored.
// Components start their own routines through StartRoutine(Routine).
void StartRoutineByName(Component& c, std::string_view name, double arg);

// A describe inherited from a base takes Describe<Base>& and does not satisfy this. A derived
// class without its own describe therefore gets empty field and operation lists; it has to declare
// one and call base<B>() to take over the base's entries.
template <class T>
concept Describable = requires(Describe<T>& d) {
  T::describe(d);
};

template <class T>
TypeInfo BuildTypeInfo() {
  TypeInfo info;
  info.name = std::string(TypeNameOf<T>());
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  // When neither T nor a class between it and Component declares OnUpdate, the name resolves to
  // Component's and the pointer has exactly this type. Any other type means an override, inherited
  // ones included. The function must be accessible here and not overloaded.
  info.hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
  info.hasFixedUpdate = !std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
  info.hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
  if constexpr (!std::is_abstract_v<T>) {
    info.cls = &typeid(T);
    // The qualified name fixes the target at compile time: on a class derived from T this would
    // still run T's version, so compare the component's typeid with cls before using it.
    info.update = [](Component& c) { static_cast<T&>(c).T::OnUpdate(); };
    info.fixedUpdate = [](Component& c) { static_cast<T&>(c).T::OnFixedUpdate(); };
    info.lateUpdate = [](Component& c) { static_cast<T&>(c).T::OnLateUpdate(); };
  }
  if constexpr (Describable<T>) {
    Describe<T> d(info);
    T::describe(d);
  }
  return info;
}

template <class T>
const TypeInfo& TypeOf() {
  // Built on the first call and kept until the program ends. Its address is the identity of the
  // class, which Registry::Add compares and the registry stores.
  static const TypeInfo info = BuildTypeInfo<T>();
  return info;
}

// Component classes by name, for scene files.
class Registry {
 public:
  // Returns a value just so that ZARN_REGISTER can run it as the initializer of a static variable.
  template <class T>
  static bool Add() {
    Add(TypeOf<T>());
    return true;
  }
  static void Add(const TypeInfo& info);
  // Null for an unknown name.
  [[nodiscard]] static const TypeInfo* Find(std::string_view name);
  // In sorted order, as the map holds them, not in order of registration.
  [[nodiscard]] static std::vector<std::string> Names();
};

// Two steps are needed because ## pastes its operands unexpanded: the outer macro first turns
// __LINE__ into a number, giving a name like zarnRegistered_12 and letting one source file
// register several classes.
#define ZARN_REGISTER_CAT2(a, b) a##b
#define ZARN_REGISTER_CAT(a, b) ZARN_REGISTER_CAT2(a, b)
// Runs during static initialization, before main in an ordinary build. A source file in a static
// library that nothing else refers to may be left out by the linker, and its class would then be
// missing from the registry.
#define ZARN_REGISTER(T)                                                            \
  [[maybe_unused]] static const bool ZARN_REGISTER_CAT(zarnRegistered_, __LINE__) = \
      ::zarn::Registry::Add<T>()

template <class T>
T& SceneObject::AddComponent() {
  // The cast holds because the create function in TypeOf<T>() makes exactly a T; T must therefore
  // be concrete and default constructible.
  return static_cast<T&>(AddComponent(TypeOf<T>()));
}

}  // namespace zarn
