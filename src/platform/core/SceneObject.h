#pragma once
// A scene object: transform, hierarchy, active flag, tag, name, layer and
// its components. Created by scene loading or Instantiate, destroyed at the
// end of the frame in which Destroy was asked.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace zarn {

struct TypeInfo;
class Scene;

enum class Space { Self, World };

class SceneObject {
 public:
  SceneObject() = default;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  [[nodiscard]] ObjectId id() const { return id_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name);
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer);
  [[nodiscard]] Scene* scene() const { return scene_; }
  // "/Root/Child/Leaf" within its scene.
  [[nodiscard]] std::string path() const;
  // Whether path() would equal `p`, without building it.
  [[nodiscard]] bool HasPath(std::string_view p) const;

  // Part of a loaded scene: gets callbacks and is found by lookups.
  [[nodiscard]] bool isLive() const { return live_; }
  [[nodiscard]] bool isTemplate() const { return dormant_; }
  [[nodiscard]] bool activeSelf() const { return active_; }
  [[nodiscard]] bool activeInHierarchy() const;
  void SetActive(bool value);

  // Transform. World values are computed through the parents.
  [[nodiscard]] Vec3 position() const;
  void SetPosition(const Vec3& p);
  [[nodiscard]] Quat rotation() const;
  void SetRotation(const Quat& q);
  [[nodiscard]] Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(EulerDegrees(deg)); }
  [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  [[nodiscard]] Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  [[nodiscard]] Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(EulerDegrees(deg)); }
  [[nodiscard]] Vec3 localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  [[nodiscard]] Vec3 lossyScale() const;
  [[nodiscard]] Vec3 forward() const { return rotation() * kForward; }
  [[nodiscard]] Vec3 right() const { return rotation() * kRight; }
  [[nodiscard]] Vec3 up() const { return rotation() * kUp; }
  [[nodiscard]] Mat4 localToWorldMatrix() const;
  [[nodiscard]] Vec3 TransformPoint(const Vec3& p) const;
  [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& p) const;
  [[nodiscard]] Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  void LookAt(const Vec3& target, const Vec3& up = kUp);
  void Rotate(const Vec3& eulerDeg, Space space = Space::Self);
  void Translate(const Vec3& delta, Space space = Space::Self);
  // Changes with every transform change of this object or a parent and with
  // every change of parent, to a value it never had before, so that back
  // ends can tell when to resync.
  [[nodiscard]] std::uint64_t transformVersion() const;

  // Hierarchy.
  [[nodiscard]] ObjectRef parent() const { return ObjectRef(parent_); }
  [[nodiscard]] SceneObject* parentObject() const { return parent_; }
  void SetParent(ObjectRef parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] ObjectRef GetChild(int index) const;
  // A child by name, or a path of names separated by '/'. None if absent.
  [[nodiscard]] ObjectRef Find(std::string_view path) const;
  [[nodiscard]] const std::vector<SceneObject*>& children() const { return children_; }

  // Components.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Searches this object and then its descendants, depth first.
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] Component* GetComponentByName(std::string_view typeName) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }
  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);

 private:
  friend class Engine;
  friend class SceneLoader;
  friend class SceneSystem;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void TouchTransform();
  void SetSceneOfTree(Scene* scene);

  ObjectId id_{};
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool live_ = false;     // part of a loaded scene (or the base scene): gets callbacks
  bool dormant_ = false;  // a template: never live, never found by lookups
  bool destroyPending_ = false;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t localVersion_ = 0;
};

}  // namespace zarn
