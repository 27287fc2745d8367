/*
 * Implements the object tree: names and tags, activity, transforms, parenting, and the search for
 * children and components. Only local transform values are stored; world values are worked out
 * along the parent chain on each call, so they cannot go stale but cost more in deep trees. The
 * transform setters end in TouchTransform, whose stamps let transformVersion report a change
 * anywhere up the chain. Name, tag and effective activity changes reach the current Engine only
 * while the object is live.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"

namespace zarn {

// Defined here because destroying the owned components needs the complete Component type.
SceneObject::~SceneObject() = default;

// A reference holds an id instead of a pointer; a null object gives the default id.
ObjectRef::ObjectRef(SceneObject* obj) : id_(obj ? obj->id() : ObjectId{}) {}

void SceneObject::SetName(std::string name) {
  // IndexName gets both names, the new one through the object and the old one as an argument, so
  // the old one is saved before it is overwritten.
  std::string old = std::move(name_);
  name_ = std::move(name);
  if (live_) Engine::current().IndexName(*this, old);
}

void SceneObject::SetTag(std::string tag) {
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  if (live_) Engine::current().IndexTag(*this, old);
}

void SceneObject::SetLayer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
}

std::string SceneObject::path() const {
  std::size_t size = 0;
  for (const SceneObject* o = this; o; o = o->parent_) size += 1 + o->name_.size();
  // The string starts out as all slashes at its final size and the names are filled in from the
  // end. For "/A/Bc" the size is 5: "Bc" goes in at 3, then "A" at 1.
  std::string p(size, '/');
  for (const SceneObject* o = this; o; o = o->parent_) {
    size -= o->name_.size();
    p.replace(size, o->name_.size(), o->name_);
    --size;  // the '/' before the name is already there
  }
  return p;
}

// Strips "/name" from the end of `p` once per ancestor, without building a path string. "/A/Bc"
// loses "/Bc", then "/A", and matches because nothing is left. The length test goes first to keep
// the unsigned subtractions from wrapping.
bool SceneObject::HasPath(std::string_view p) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    const std::string& n = o->name_;
    if (p.size() < n.size() + 1 || p.substr(p.size() - n.size()) != n ||
        p[p.size() - n.size() - 1] != '/')
      return false;
    p.remove_suffix(n.size() + 1);
  }
  return p.empty();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::SetActive(bool value) {
  if (active_ == value) return;
  // What counts is the effective state before and after: under an inactive parent the flag changes
  // but nothing is reported.
  const bool was = activeInHierarchy();
  active_ = value;
  const bool now = activeInHierarchy();
  if (live_ && was != now) Engine::current().OnActiveChanged(*this, now);
}

Mat4 SceneObject::localToWorldMatrix() const {
  // Applied to a point from right to left: scale, then rotation, then translation, and the
  // parent's matrix last.
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  return Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1));
}

void SceneObject::SetPosition(const Vec3& p) {
  // Needs a parent matrix that can be inverted, so no ancestor may have a zero scale.
  localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1)) : p;
  TouchTransform();
}

Quat SceneObject::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void SceneObject::SetRotation(const Quat& q) {
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  TouchTransform();
}

void SceneObject::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  TouchTransform();
}
void SceneObject::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  TouchTransform();
}
void SceneObject::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  TouchTransform();
}

// Multiplies the scales axis by axis and ignores rotation, so it is only approximate when a
// rotated object sits under an unevenly scaled parent.
Vec3 SceneObject::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 SceneObject::TransformPoint(const Vec3& p) const {
  return Vec3(localToWorldMatrix() * Vec4(p, 1));
}
Vec3 SceneObject::InverseTransformPoint(const Vec3& p) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1));
}

void SceneObject::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

void SceneObject::Rotate(const Vec3& eulerDeg, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * EulerDegrees(eulerDeg));
  else
    SetRotation(EulerDegrees(eulerDeg) * rotation());
}

void SceneObject::Translate(const Vec3& delta, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

namespace {
// Every transform change takes a stamp larger than all before it, so the
// largest stamp along the parent chain is a version that no earlier state
// of the chain had, not even after a change of parent. (A sum of per-object
// counters can come out the same under a new parent.)
std::uint64_t g_transformStamp = 0;
}  // namespace

void SceneObject::TouchTransform() {
  // Incrementing first makes the first stamp 1, so 0 means never touched.
  localVersion_ = ++g_transformStamp;
}

std::uint64_t SceneObject::transformVersion() const {
  std::uint64_t v = 0;
  // Touching an ancestor changes the version of its whole subtree without visiting it: with stamps
  // 5 here and 9 on the parent, the result is 9.
  for (const SceneObject* o = this; o; o = o->parent_) v = std::max(v, o->localVersion_);
  return v;
}

void SceneObject::SetSceneOfTree(Scene* scene) {
  scene_ = scene;
  for (SceneObject* c : children_) c->SetSceneOfTree(scene);
}

void SceneObject::SetParent(ObjectRef parentRef, bool worldPositionStays) {
  SceneObject* newParent = parentRef.get();
  if (newParent == parent_) return;
  // Starts at the new parent itself, so parenting an object to itself is refused as well. It runs
  // before any link changes, so a throw leaves the tree as it was.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) throw GameFault("cannot parent " + path() + " under its own child");
  // Read before relinking, since these values come from the old parent chain.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = activeInHierarchy();

  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (scene_) {
    // An object is listed either among its parent's children or among the scene's roots, so it
    // leaves one list before it joins the other.
    auto& roots = scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (parent_->scene_ != scene_) SetSceneOfTree(parent_->scene_);
  } else if (scene_) {
    scene_->roots_.push_back(this);
  }
  if (worldPositionStays) {
    localPosition_ = worldPos;
    localRotation_ = worldRot;
    localScale_ = worldScale;
    if (parent_) {
      SetPosition(worldPos);
      SetRotation(worldRot);
      const Vec3 ps = parent_->lossyScale();
      // A world scale of 6 under a parent scale of 2 gives 3. On an axis where the parent's scale
      // is 0 the world scale is kept, to avoid dividing by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                     ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                     ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
  }
  // Needed even when the local values are untouched, since a new parent changes the world
  // transform.
  TouchTransform();
  const bool nowActive = activeInHierarchy();
  if (live_ && wasActive != nowActive) Engine::current().OnActiveChanged(*this, nowActive);
}

ObjectRef SceneObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return {};
  return ObjectRef(children_[static_cast<std::size_t>(index)]);
}

ObjectRef SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "/A//B" means the same as "A/B", and an empty path returns the
    // object itself.
    if (part.empty()) continue;
    const SceneObject* next = nullptr;
    // Takes the first child with the name and does not come back to try a later one if the rest of
    // the path fails.
    for (const SceneObject* c : cur->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return {};
    cur = next;
  }
  return ObjectRef(const_cast<SceneObject*>(cur));
}

Component* SceneObject::GetComponentByName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type().name == typeName) return c.get();
  return nullptr;
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.create) throw GameFault("component " + type.name + " cannot be created");
  std::unique_ptr<Component> c = type.create();
  c->object_ = this;
  // Only the address is kept, so the TypeInfo must outlive the component.
  c->type_ = &type;
  Engine& e = Engine::current();
  c->id_ = e.RegisterComponent(c.get());
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Comes after the component has joined the list, so that code run by this call can already find
  // it on the object.
  if (live_ && activeInHierarchy()) e.OnComponentEnabledChanged(ref);
  return ref;
}

}  // namespace zarn
