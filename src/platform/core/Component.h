#pragma once
// A script component: a unit of game logic on a scene object, driven by the
// engine's callbacks. Subclasses override only the callbacks they need; the
// engine puts a component on its per-frame lists only when its class
// overrides the matching callback.
#include <cstddef>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace zarn {

class Collider;
struct Collision;
struct TypeInfo;
class Engine;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  // Components come from a pool of size classes, so that the components a
  // scene makes together lie together and the frame's walk over them reads
  // memory in order.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  // Over-aligned classes keep the general heap's aligned blocks.
  static void* operator new(std::size_t size, std::align_val_t align);
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

  // Engine callbacks, in the order the engine calls them.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  [[nodiscard]] SceneObject& gameObject() const { return *object_; }
  [[nodiscard]] ObjectRef objectRef() const;
  [[nodiscard]] ComponentId id() const { return id_; }
  [[nodiscard]] const TypeInfo& type() const { return *type_; }
  [[nodiscard]] const std::string& typeName() const;
  // "Path/To/Object:Type", for log lines.
  [[nodiscard]] std::string describeForLog() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  [[nodiscard]] bool isActiveAndEnabled() const;

  template <class T>
  [[nodiscard]] T* GetComponent() const;

  // Starts a timed routine owned by this component. It runs at once up to its
  // first wait and lives until it ends or this component is destroyed. A
  // component starts its own routines through the member, so that a
  // misspelt routine does not compile:
  //   StartRoutine(StopSong(sec));
  void StartRoutine(Routine routine);

 private:
  friend class Engine;
  friend class SceneObject;
  friend class RoutineScheduler;
  friend class SceneLoader;

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  ComponentId id_{};
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyed_ = false;
  int listSlot_[3] = {-1, -1, -1};  // positions in the update, fixed and late lists
  // The scheduler slot of the first routine this component started, or
  // kNoRoutine; the rest follow from it. An index rather than a list of its
  // own keeps a component small, and a frame walks thousands of them.
  static constexpr std::uint32_t kNoRoutine = 0xFFFFFFFFu;
  std::uint32_t firstRoutine_ = kNoRoutine;
};

template <class T>
Ref<T>::Ref(T* c) : id_(c ? static_cast<const Component*>(c)->id() : ComponentId{}) {}

}  // namespace zarn

#include "platform/core/SceneObject.h"

namespace zarn {
template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
}  // namespace zarn
