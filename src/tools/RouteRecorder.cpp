/*
 * Keeps one track per scene name while the game runs and hands out the picture with the most route
 * points. Observe finds the played scene and the player, takes the graybox when that scene is new,
 * then adds to the route, triggers, deaths and enemy paths in turn. Picture and Write only read
 * the tracks, so calling them does not disturb a recording.
 */
#include "tools/RouteRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/Player.h"
#include "story/Tr_Events.h"

namespace zarn::tools {

namespace {

map::Point Flat(const Vec3& v) {
  return {v.x, v.z};
}

float Distance(map::Point a, map::Point b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// The four corners of a box's footprint, from above.
map::Shape Footprint(const SceneObject& o, const Vec3& center, const Vec3& size, Color color) {
  // The corners go round the box, so neighbours in the outline share an edge: size {2, 1, 4} about
  // the origin gives x,z of (-1,-2), (1,-2), (1,2), (-1,2) before the object's transform.
  map::Shape s;
  const Vec3 h = size * 0.5f;
  for (auto [dx, dz] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
    s.outline.push_back(Flat(o.TransformPoint(center + Vec3{dx * h.x, 0, dz * h.z})));
  s.top = o.TransformPoint(center + Vec3{0, h.y, 0}).y;
  s.color = color;
  return s;
}

template <class F>
void ForEachObject(SceneObject& o, F&& f) {
  f(o);
  for (SceneObject* child : o.children()) ForEachObject(*child, f);
}

// The content scene the player is in: the last one loaded besides the base,
// or the base itself when it is all there is.
Scene* PlayedScene(Engine& engine) {
  // Walks from the newest scene back. The entry at the front counts only when alone: with base, A
  // and a B that is still loading, the result is A.
  const auto& loaded = engine.scenes().loaded();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
    if ((*it)->isLoaded() && (it + 1 != loaded.rend() || loaded.size() == 1)) return it->get();
  return nullptr;
}

// Tested in the box's own space, so a turned or scaled object needs no special case. The extra 1
// is in local units: a box 2 high accepts y from -2 to 2 about its center.
bool Inside(const SceneObject& o, const BoxCollider& box, const Vec3& p) {
  const Vec3 local = o.InverseTransformPoint(p) - box.center;
  const Vec3 h = box.size * 0.5f;
  return std::abs(local.x) <= h.x && std::abs(local.y) <= h.y + 1 && std::abs(local.z) <= h.z;
}

}  // namespace

void RouteRecorder::TakeGraybox(Scene& scene, map::Picture& picture) {
  picture.title = scene.name();
  for (ObjectRef root : scene.GetRootGameObjects())
    ForEachObject(*root, [&](SceneObject& o) {
      if (!o.activeInHierarchy()) return;
      const auto* renderer = o.GetComponent<MeshRenderer>();
      const Color colour = renderer ? renderer->material().color : Color{0.62f, 0.62f, 0.66f};
      if (auto* mesh = o.GetComponent<MeshCollider>()) {
        // A trailing incomplete triple is dropped: 7 indices give 2 triangles.
        for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
          map::Shape tri;
          float top = 0;
          for (int k = 0; k < 3; ++k) {
            const int v = mesh->triangles[t + k];
            // A bad index ends this object's part only; triangles already added stay in the
            // picture.
            if (v < 0 || v >= static_cast<int>(mesh->vertices.size())) return;
            const Vec3 w = o.TransformPoint(mesh->vertices[v]);
            tri.outline.push_back(Flat(w));
            // Sums to the mean height of the corners: 0, 0 and 3 give 1.
            top += w.y / 3;
          }
          tri.top = top;
          picture.ground.push_back(std::move(tri));
        }
        return;
      }
      const auto* box = o.GetComponent<BoxCollider>();
      if (box && !box->isTrigger) {
        picture.shapes.push_back(Footprint(o, box->center, box->size, colour));
      } else if (renderer && renderer->shape != PrimitiveShape::Sphere &&
                 renderer->shape != PrimitiveShape::Capsule) {
        picture.shapes.push_back(Footprint(o, {0, 0, 0}, {1, 1, 1}, colour));
      }
    });
}

void RouteRecorder::Observe(Engine& engine) {
  // Three frames at 60 fps are a quarter of a metre at a run.
  if (frame_++ % 3 != 0) return;
  Scene* scene = PlayedScene(engine);
  ObjectRef player = engine.FindWithTag("Player");
  if (!scene || !player) return;
  auto [it, fresh] = tracks_.try_emplace(scene->name());
  Track& track = it->second;
  if (fresh) TakeGraybox(*scene, track.picture);
  map::Picture& pic = track.picture;

  const Vec3 feet = player->position();
  const map::Point here = Flat(feet);
  // Points are spaced by distance, so standing still adds none and the route's size can stand for
  // how far the player walked.
  if (pic.route.empty() || Distance(pic.route.back(), here) > 0.75f) pic.route.push_back(here);

  std::vector<ObjectRef> inside;
  for (ObjectRef root : scene->GetRootGameObjects())
    ForEachObject(*root, [&](SceneObject& o) {
      auto* ev = o.GetComponent<Tr_Events>();
      auto* box = o.GetComponent<BoxCollider>();
      if (!ev || !box || !box->isTrigger || !o.activeInHierarchy()) return;
      if (!Inside(o, *box, feet)) return;
      ObjectRef ref(&o);
      inside.push_back(ref);
      // Entered keeps its refs for the whole run, so walking back into a volume adds no second
      // mark.
      if (std::find(track.entered.begin(), track.entered.end(), ref) != track.entered.end()) return;
      track.entered.push_back(ref);
      pic.triggers.push_back({Flat(o.TransformPoint(box->center)), std::to_string(ev->id)});
    });
  track.inside = std::move(inside);

  if (auto* state = player->GetComponent<Player>()) {
    // Only the change from alive to dead marks a point; a body lying there for many frames counts
    // once.
    if (wasAlive_ && !state->alive) {
      char label[32];
      std::snprintf(label, sizeof label, "%.0f s", engine.time().time);
      pic.deaths.push_back({here, label});
    }
    wasAlive_ = state->alive;
  }

  const double now = engine.time().unscaledTime;
  // The starting value of -1 lets the first sample through even at time 0.
  if (now - track.lastEnemySample < 0.5) return;
  track.lastEnemySample = now;
  for (const char* tag : {"Alien", "Stalker", "Zarn", "Boss", "SubBoss"})
    for (ObjectRef enemy : engine.FindAllWithTag(tag)) {
      auto found = std::find_if(track.enemyPaths.begin(), track.enemyPaths.end(),
                                [&](const auto& e) { return e.first == enemy; });
      if (found == track.enemyPaths.end()) {
        pic.enemies.push_back({enemy->name(), {}});
        // Stores an index, not a pointer, because pic.enemies may move its elements as it grows.
        // Paths are matched by object, so enemies sharing a name stay apart.
        found = track.enemyPaths.insert(track.enemyPaths.end(), {enemy, pic.enemies.size() - 1});
      }
      auto& pts = pic.enemies[found->second].points;
      const map::Point at = Flat(enemy->position());
      if (pts.empty() || Distance(pts.back(), at) > 0.5f) pts.push_back(at);
    }
}

map::Picture RouteRecorder::Picture() const {
  const Track* best = nullptr;
  // On a tie the first scene name in map order wins.
  for (const auto& [name, track] : tracks_)
    if (!best || track.picture.route.size() > best->picture.route.size()) best = &track;
  if (!best) return {};
  map::Picture p = best->picture;
  p.title = p.title + ": the route";
  return p;
}

void RouteRecorder::Write(const std::filesystem::path& file) const {
  map::Picture p = Picture();
  if (p.title.empty()) p.title = "no route walked";
  map::Draw(p, file);
}

}  // namespace zarn::tools
