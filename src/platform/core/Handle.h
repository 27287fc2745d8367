#pragma once
// References between scene objects and components are handles, never raw
// pointers kept across frames: each slot carries a serial that is never
// reused, so a handle to something destroyed simply reads as "none".
#include <cstdint>
#include <functional>

namespace zarn {

class SceneObject;
class Component;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t serial = 0;  // 0 = none
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

struct ComponentId {
  std::uint32_t index = 0;
  std::uint32_t serial = 0;
  friend bool operator==(const ComponentId&, const ComponentId&) = default;
};

namespace detail {
[[nodiscard]] SceneObject* ResolveObject(ObjectId id);
[[nodiscard]] Component* ResolveComponent(ComponentId id);
[[noreturn]] void ThrowMissing(const char* what);
}  // namespace detail

// A reference to a scene object. Reads as false once the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(ObjectId id) : id_(id) {}
  ObjectRef(SceneObject* obj);  // NOLINT: implicit from a live object

  [[nodiscard]] SceneObject* get() const { return detail::ResolveObject(id_); }
  [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
  SceneObject* operator->() const { return &operator*(); }
  SceneObject& operator*() const {
    SceneObject* o = get();
    if (!o) detail::ThrowMissing("object");
    return *o;
  }
  [[nodiscard]] ObjectId id() const { return id_; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

 private:
  ObjectId id_{};
};

// A typed reference to a component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT: implicit from a live component
  explicit Ref(ComponentId id) : id_(id) {}

  [[nodiscard]] T* get() const { return static_cast<T*>(detail::ResolveComponent(id_)); }
  [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    T* c = get();
    if (!c) detail::ThrowMissing("component");
    return *c;
  }
  [[nodiscard]] ComponentId id() const { return id_; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  ComponentId id_{};
};

}  // namespace zarn
