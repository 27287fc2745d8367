// raycasts: 2,000 static boxes over a 500 m square and 10,000 horizontal
// rays a physics step from a pool of 100,000; the answers are checked
// against a brute-force cast of the same rays.
#include "Availability.h"
#if ZARN_WORKLOADS_HAVE_PHYSICS
#include <cmath>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Harness.h"
#include "WorkloadRayCaster.h"
#include "platform/physics/BoxCollider.h"

namespace zarn::bench {
namespace {

constexpr float kHalfSquare = 250;
constexpr float kBoxSize = 2;
constexpr int kPoolSize = 100000;
constexpr int kRaysPerStep = 10000;
constexpr float kRayLength = 50;

bool Contains(const Box& b, const Vec3& p) {
  for (int a = 0; a < 3; ++a)
    if (p[a] < b.min[a] || p[a] > b.max[a]) return false;
  return true;
}

float PointBoxDistance(const Box& b, const Vec3& p) {
  const Vec3 q = glm::clamp(p, b.min, b.max);
  return glm::length(p - q);
}

Box Grown(const Box& b, float by) {
  return {b.min - Vec3(by), b.max + Vec3(by)};
}

// Checks every pool ray's last engine answer against all the boxes. The
// engine's shapes may be off the exact boxes by a small collision margin, so
// an answer agrees when it is right for some boxes within `kMargin` of the
// exact ones: no box shrunk by the margin lies on the ray before the reported
// hit (or anywhere on a miss), and a hit lies within the margin of a box's
// surface. A ray that starts inside a box does not hit it, as with the
// engine's casts.
struct BruteForce {
  static constexpr float kMargin = 0.02f;
  long exactHits = 0;  // against the exact boxes
  long disagreements = 0;

  void Compare(const std::vector<Box>& boxes, const RayPool& pool,
               const std::vector<float>& engine) {
    for (std::size_t k = 0; k < pool.origins.size(); ++k) {
      const Vec3& o = pool.origins[k];
      const Vec3& d = pool.directions[k];
      const float t = engine[k];
      const float limit = t >= 0 ? t : pool.length;
      const Vec3 p = o + d * t;
      float exact = -1;
      bool blocked = false, onSurface = false;
      for (const Box& b : boxes) {
        if (b.min.x > o.x + pool.length || b.max.x < o.x - pool.length ||
            b.min.z > o.z + pool.length || b.max.z < o.z - pool.length)
          continue;
        if (!Contains(b, o)) {
          const float e = RayBoxDistance(o, d, pool.length, b);
          if (e >= 0 && (exact < 0 || e < exact)) exact = e;
        }
        if (t >= 0 && PointBoxDistance(b, p) <= kMargin) onSurface = true;
        if (Contains(Grown(b, kMargin), o)) continue;
        const float s = RayBoxDistance(o, d, limit, Grown(b, -kMargin));
        if (s >= 0 && s < limit - 1e-4f) blocked = true;
      }
      exactHits += exact >= 0 ? 1 : 0;
      if (blocked || (t >= 0 && !onSurface)) ++disagreements;
    }
  }
};

}  // namespace

Report RunRaycasts(const WorkloadArgs& args) {
  BenchEngine bench;
  Engine& engine = bench.engine();
  Rng rng;
  WorkMeter work;
  RayPool pool;
  std::vector<Box> boxes;

  const auto setupStart = Clock::now();
  SceneObject& root = engine.CreateObject("Boxes");
  for (int i = 0; i < args.n; ++i) {
    const Vec2 c = rng.InSquare(kHalfSquare);
    SceneObject& o = engine.CreateObject("Box" + std::to_string(i), nullptr, &root);
    o.SetPosition({c.x, 1, c.y});
    o.AddComponent<BoxCollider>().size = Vec3(kBoxSize);
    boxes.push_back(BoxAround({c.x, 1, c.y}, Vec3(kBoxSize / 2)));
  }
  pool.length = kRayLength;
  for (int i = 0; i < kPoolSize; ++i) {
    const Vec2 xz = rng.InSquare(kHalfSquare);
    const auto y = static_cast<float>(rng.Uniform(0.2, 1.8));
    const Vec2 h = rng.Heading();
    pool.origins.push_back({xz.x, y, xz.y});
    pool.directions.push_back({h.x, 0, h.y});
  }
  SceneObject& casterObject = engine.CreateObject("RayCaster");
  auto& caster = casterObject.AddComponent<WorkloadRayCaster>();
  caster.pool = &pool;
  caster.raysPerStep = kRaysPerStep;
  caster.work = &work;
  caster.lastDistance.assign(pool.origins.size(), -2);
  Report r;
  r.workload = "raycasts";
  r.n = args.n;
  r.setupMs = MicrosSince(setupStart) / 1000;

  long castsBefore = 0, hitsBefore = 0;
  RunOptions options;
  options.measuredFrames = args.frames;
  options.work = &work;
  options.afterWarmup = [&] {
    castsBefore = caster.casts;
    hitsBefore = caster.hits;
  };
  r.times = StepFrames(bench, options);

  const long casts = caster.casts - castsBefore;
  const long hits = caster.hits - hitsBefore;
  const double fraction = casts ? static_cast<double>(hits) / static_cast<double>(casts) : 0;
  BruteForce brute;
  brute.Compare(boxes, pool, caster.lastDistance);
  std::vector<double> workUs = r.times.workUs;
  const double usPerRay = Stats::Of(workUs).median / kRaysPerStep;
  const bool ok =
      casts == static_cast<long>(options.measuredFrames) * kRaysPerStep && brute.disagreements == 0;
  r.checks =
      Json{{"colliders", args.n},
           {"casts", casts},
           {"hits", hits},
           {"hit_fraction", Round(fraction, 4)},
           {"pool_hit_fraction_exact", Round(static_cast<double>(brute.exactHits) / kPoolSize, 4)},
           {"disagreements_with_brute_force", brute.disagreements},
           {"us_per_ray", Round(usPerRay, 4)}};
  r.checksPassed = ok;
  return r;
}

}  // namespace zarn::bench

#endif  // ZARN_WORKLOADS_HAVE_PHYSICS
