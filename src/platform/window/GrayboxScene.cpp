/*
 * Turns the loaded scenes into the lists of one GrayboxFrame. CollectGraybox empties the frame and
 * settles the view first, because the Walker needs the camera's layer mask and eye position before
 * it visits anything. The Walker then goes down each object tree and hands components to the Add
 * functions, which append to the frame and keep no state of their own. Lines and lamp bulbs become
 * ordinary boxes and spheres, while mesh colliders go to a separate triangle list.
 */
#include "platform/window/GrayboxScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderService.h"

namespace zarn::window {

namespace {
constexpr Color kColliderGray{0.55f, 0.57f, 0.6f, 1};
// Drawn width of a bulb in world units, since the sphere it scales has a diameter of 1.
constexpr float kLightMarker = 0.15f;
// A lamp this close to the eye is one the player carries (the flashlight,
// a weapon's light): its bulb would cover half the view.
constexpr float kCarriedLight = 1.0f;

std::vector<ShapeInstance>& Bucket(GrayboxFrame& f, PrimitiveShape s) {
  // The enum value is the index, so the PrimitiveShape values must run from 0 to kShapeCount - 1.
  return f.shapes[static_cast<std::size_t>(s)];
}

bool IsUnlit(const Material& m) {
  // Matches the whole name or its last path part: "Custom/Unlit" counts, "UnlitGlow" does not.
  return m.shader == "Unlit" || m.shader.ends_with("/Unlit");
}

// The object's pose with only the scale applied locally.
Mat4 Pose(const SceneObject& o) {
  // Scale is left out here; AddCollider works it into the centre and sizes itself.
  return glm::translate(Mat4(1), o.position()) * glm::mat4_cast(o.rotation());
}

// Works in two passes: the first adds world-space triangles with flat normals and finds the beach
// height, the second colours terrain, which needs that height complete.
void AddMesh(const MeshCollider& mesh, GrayboxFrame& f) {
  const SceneObject& o = mesh.gameObject();
  const Mat4 m = o.localToWorldMatrix();
  const bool terrain = o.CompareTag("Terrain");
  const int n = static_cast<int>(mesh.vertices.size());
  const std::size_t first = f.meshes.size();
  float beach = std::numeric_limits<float>::max();
  // The bound drops one or two leftover indices that form no whole triangle.
  for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    const int idx[3] = {mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]};
    if (std::any_of(idx, idx + 3, [n](int k) { return k < 0 || k >= n; })) continue;
    Vec3 p[3];
    for (int k = 0; k < 3; ++k) p[k] = Vec3(m * Vec4(mesh.vertices[idx[k]] + mesh.center, 1));
    const Vec3 c = glm::cross(p[1] - p[0], p[2] - p[0]);
    // The cross product of a triangle without area has no direction, and normalizing it would
    // spread NaN into the normals.
    if (glm::length(c) < 1e-8f) continue;
    const Vec3 normal = glm::normalize(c);
    // Only ground within about 14 degrees of level and facing up can set the beach height, so the
    // foot of a cliff does not lower it.
    if (normal.y > 0.97f) beach = std::min(beach, std::min({p[0].y, p[1].y, p[2].y}));
    for (const Vec3& q : p) f.meshes.push_back({q, normal, kColliderGray});
  }
  if (!terrain) return;
  constexpr Color kSand{0.62f, 0.57f, 0.42f, 1}, kGrass{0.24f, 0.36f, 0.2f, 1},
      kEarth{0.36f, 0.3f, 0.22f, 1}, kRock{0.4f, 0.39f, 0.38f, 1};
  // Starts at this mesh's first corner, so meshes added earlier keep their colours.
  for (std::size_t i = first; i < f.meshes.size(); ++i) {
    MeshCorner& v = f.meshes[i];
    // The normal is shared by a triangle, so rock (steeper than about 46 degrees) and earth (about
    // 22 to 46) are chosen per face. Sand and grass depend on each corner's own height and can
    // blend within one face.
    const float up = std::abs(v.normal.y);
    if (up < 0.7f) {
      v.color = kRock;
    } else if (up < 0.93f) {
      v.color = kEarth;
    } else if (v.position.y < beach + 1.5f) {
      v.color = kSand;
    } else {
      // Higher ground reads lighter, so that the lie of the land shows.
      const float t = std::clamp((v.position.y - beach) / 30.0f, 0.0f, 1.0f);
      // A corner 15 units above the beach has t = 0.5 and gets red 0.24 + 0.08 = 0.32; from 30
      // units up the colour no longer changes.
      v.color = {kGrass.r + 0.16f * t, kGrass.g + 0.12f * t, kGrass.b + 0.06f * t, 1};
    }
  }
}

void AddCollider(const Collider& c, GrayboxFrame& f) {
  const SceneObject& o = c.gameObject();
  const Vec3 s = o.lossyScale();
  // The centre is multiplied by the scale by hand because the pose carries none.
  const Mat4 pose = Pose(o) * glm::translate(Mat4(1), c.center * s);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    Bucket(f, PrimitiveShape::Box)
        .push_back({pose * glm::scale(Mat4(1), box->size * s), kColliderGray});
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 3, 2) gives diameter 3.
    const float d = 2 * sphere->radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    Bucket(f, PrimitiveShape::Sphere)
        .push_back({pose * glm::scale(Mat4(1), Vec3(d)), kColliderGray});
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    AddMesh(*mesh, f);
  } else if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
    // The mesh stands on y; turn it onto the collider's axis.
    Mat4 axis(1);
    if (cap->direction == 0) axis = glm::rotate(Mat4(1), glm::radians(-90.0f), Vec3(0, 0, 1));
    if (cap->direction == 2) axis = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(1, 0, 0));
    // The capsule mesh has radius 0.5 and height 2, so radius 0.3 and height 1.8 give a scale of
    // (0.6, 0.9, 0.6).
    const float r = cap->radius / 0.5f;
    Bucket(f, PrimitiveShape::Capsule)
        .push_back({pose * axis * glm::scale(Mat4(1), Vec3(r, cap->height / 2, r)), kColliderGray});
  }
}

void AddLine(const LineRenderer& line, GrayboxFrame& f) {
  const Color col = line.material().empty() ? Color{1, 0.2f, 0.2f, 1} : line.material().color;
  const SceneObject& o = line.gameObject();
  for (int i = 0; i + 1 < line.positionCount(); ++i) {
    Vec3 a = line.GetPosition(i), b = line.GetPosition(i + 1);
    if (!line.useWorldSpace) {
      a = o.TransformPoint(a);
      b = o.TransformPoint(b);
    }
    const float len = glm::length(b - a);
    // Coinciding points give no direction, and the division by len below would fail.
    if (len < 1e-5f) continue;
    // A box has one thickness, so a tapering line is drawn at its wider end.
    const float w = std::max(line.startWidth, line.endWidth);
    // The unit box is stretched along z to the segment's length, turned so that z follows the
    // segment, then moved to its midpoint.
    const Mat4 m = glm::translate(Mat4(1), (a + b) * 0.5f) *
                   glm::mat4_cast(LookRotation((b - a) / len)) * glm::scale(Mat4(1), {w, w, len});
    Bucket(f, PrimitiveShape::Box).push_back({m, col, true});
  }
}

void AddLight(const Light& l, const Vec3& eye, GrayboxFrame& f) {
  const SceneObject& o = l.gameObject();
  LightInstance li;
  li.type = l.lightType;
  li.position = o.position();
  li.direction = o.forward();
  li.color = Vec3(l.color.r, l.color.g, l.color.b) * l.intensity;
  li.range = l.range;
  // A spot angle of 60 degrees gives cos 30 = 0.866. Other lights get -1, the lowest cosine there
  // is, so no direction falls outside the cone.
  li.cosCutoff = l.lightType == LightType::Spot ? std::cos(glm::radians(l.spotAngle * 0.5f)) : -1;
  li.on = l.isActiveAndEnabled();
  // Stored before the early returns below, which skip only the bulb; lights that are off are
  // listed too.
  f.lights.push_back(li);
  if (l.lightType == LightType::Directional) return;
  if (glm::distance(li.position, eye) < kCarriedLight) return;
  // A lamp bulb: lit in the light's colour when on, dark when off.
  const Color bulb =
      li.on ? Color{l.color.r, l.color.g, l.color.b, 1} : Color{0.12f, 0.12f, 0.12f, 1};
  Bucket(f, PrimitiveShape::Sphere)
      .push_back({glm::translate(Mat4(1), li.position) * glm::scale(Mat4(1), Vec3(kLightMarker)),
                  bulb, true});
}

struct Walker {
  GrayboxFrame& f;
  int mask;
  Vec3 eye;

  void Visit(const SceneObject& o) {
    // Returning before the children hides the whole subtree of an inactive object.
    if (!o.activeSelf()) return;
    const bool inMask = (mask & (1 << (o.layer() & 31))) != 0;
    // Set even for a disabled or masked renderer, so that an object hidden on purpose does not
    // reappear as its collider.
    bool rendered = false;
    const Collider* solid = nullptr;
    for (const auto& up : o.components()) {
      const Component* c = up.get();
      if (const auto* mr = dynamic_cast<const MeshRenderer*>(c)) {
        rendered = true;
        if (!inMask || !mr->enabled()) continue;
        const Material& m = mr->material();
        ShapeInstance s{o.localToWorldMatrix(), m.empty() ? Color{0.7f, 0.7f, 0.7f, 1} : m.color,
                        IsUnlit(m)};
        Bucket(f, mr->shape).push_back(s);
      } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
        rendered = true;
        if (inMask && line->enabled()) AddLine(*line, f);
      } else if (const auto* light = dynamic_cast<const Light*>(c)) {
        // Lights ignore the layer mask, as does the bulb drawn with them.
        AddLight(*light, eye, f);
      } else if (const auto* col = dynamic_cast<const Collider*>(c)) {
        if (!solid && col->enabled() && !col->isTrigger) solid = col;
      }
    }
    // Waits for the end of the loop because a renderer may come after the collider in the
    // component list.
    if (!rendered && solid && inMask) AddCollider(*solid, f);
    // Children are visited even when this object's layer is masked out; each is tested on its own
    // layer.
    for (const SceneObject* child : o.children()) Visit(*child);
  }
};
}  // namespace

std::size_t GrayboxFrame::shapeCount() const {
  std::size_t n = 0;
  for (const auto& b : shapes) n += b.size();
  return n;
}

Camera* ViewCamera() {
  return Camera::view();
}

void CollectGraybox(Engine& engine, float aspect, GrayboxFrame& out) {
  // Clearing keeps the vectors' storage for the next frame.
  for (auto& b : out.shapes) b.clear();
  out.meshes.clear();
  out.lights.clear();
  out.effects.clear();

  Camera* cam = ViewCamera();
  GrayboxView& v = out.view;
  v.hasCamera = cam != nullptr;
  if (cam) {
    v.view = cam->worldToCameraMatrix();
    v.projection = glm::perspective(glm::radians(cam->fieldOfView), aspect, cam->nearClipPlane,
                                    cam->farClipPlane);
    v.eye = cam->gameObject().position();
    v.farClip = cam->farClipPlane;
    for (ImageEffect* e : ImageEffect::Of(*cam))
      if (e->lastPass() == ImageEffect::Pass::Drawn) out.effects.push_back(e->lastMaterial());
  } else {
    // No camera yet (a scene still loading, a test scene): look at the origin.
    v.eye = {0, 6, -12};
    const Mat4 pose = glm::translate(Mat4(1), v.eye) * glm::mat4_cast(LookRotation(-v.eye));
    // The pose looks along +z but OpenGL's view space looks along -z, hence the flip. The origin,
    // about 13.4 units from this eye, lands at z = -13.4.
    v.view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
    v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 500.0f);
    v.farClip = 500;
  }

  // Without a camera the mask is -1, which has every bit set, so all layers are drawn.
  Walker w{out, cam ? cam->cullingMask : -1, v.eye};
  for (const auto& scene : engine.scenes().loaded())
    for (const ObjectRef& root : scene->GetRootGameObjects())
      if (SceneObject* o = root.get()) w.Visit(*o);
}

}  // namespace zarn::window
