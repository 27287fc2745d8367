// triggers: 500 static trigger volumes over a 200 m square and 50 kinematic
// boxes crossing it; every enter and exit is counted and checked against a
// plain box-overlap count of the same motion.
#include "Availability.h"
#if ZARN_WORKLOADS_HAVE_PHYSICS
#include <cmath>
#include <string>
#include <vector>

#include "Geometry.h"
#include "Harness.h"
#include "WorkloadBody.h"
#include "WorkloadMovers.h"
#include "WorkloadVolume.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace zarn::bench {
namespace {

constexpr float kHalfSquare = 100;
constexpr float kVolumeSize = 6;
constexpr float kBodySize = 1;
constexpr float kSpeed = 8;
constexpr int kVolumeLayer = 2;
constexpr int kBodyLayer = 1;
constexpr int kBodies = 50;

// Follows the motion with plain box tests, frame by frame, to tell whether
// the engine's reports agree with where the bodies are.
struct OverlapCheck {
  std::vector<Box> volumes;
  // Flat grids with one cell per pair, laid out as TriggerTally::inside is, so one index k reads
  // the same volume and body in all three.
  std::vector<char> now, before;  // volume * bodies + body
  long entries = 0, exits = 0;
  long disagreements = 0;  // reported state neither this frame's nor the last one's

  // Needs a call for warm-up frames too, so that before already holds the preceding frame when
  // measuring starts.
  void Follow(const WorkloadMovers& m, const TriggerTally& tally, bool measured) {
    before.swap(now);
    now.assign(volumes.size() * m.movers.size(), 0);
    const Vec3 half(kBodySize / 2);
    for (std::size_t v = 0; v < volumes.size(); ++v)
      for (std::size_t b = 0; b < m.movers.size(); ++b) {
        const Vec2 p = m.movers[b].position;
        const std::size_t k = v * m.movers.size() + b;
        // The volumes have half size 3 and the bodies 0.5, so a pair overlaps while its centres
        // are less than 3.5 apart on both x and z.
        now[k] = Overlaps(volumes[v], BoxAround({p.x, 0, p.y}, half)) ? 1 : 0;
        // On the first call before is still empty, so there is no earlier state to compare and no
        // transition is counted.
        if (before.size() != now.size()) continue;
        if (measured && now[k] && !before[k]) ++entries;
        if (measured && !now[k] && before[k]) ++exits;
        // A report may lag one frame. With before 0 and now 1 either reported value passes; with
        // both 1, a reported 0 is a disagreement.
        if (measured && tally.inside[k] != now[k] && tally.inside[k] != before[k]) ++disagreements;
      }
  }
};

}  // namespace

Report RunTriggers(const WorkloadArgs& args) {
  BenchEngine bench;
  Engine& engine = bench.engine();
  Rng rng;
  WorkMeter work;
  TriggerTally tally;
  tally.bodyLayer = kBodyLayer;
  tally.bodies = kBodies;
  tally.inside.assign(static_cast<std::size_t>(args.n * kBodies), 0);
  OverlapCheck check;

  const auto setupStart = Clock::now();
  SceneObject& volumes = engine.CreateObject("Volumes");
  for (int i = 0; i < args.n; ++i) {
    // The volumes draw from the generator first, then each body its position and heading; another
    // order of draws gives another layout.
    const Vec2 c = rng.InSquare(kHalfSquare);
    SceneObject& o = engine.CreateObject("Volume" + std::to_string(i), nullptr, &volumes);
    o.SetLayer(kVolumeLayer);
    o.SetPosition({c.x, 0, c.y});
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = Vec3(kVolumeSize);
    auto& v = o.AddComponent<WorkloadVolume>();
    v.index = i;
    v.tally = &tally;
    // Same centre and size as the collider, pushed in index order, so row i of the check is the
    // volume whose index is i.
    check.volumes.push_back(BoxAround({c.x, 0, c.y}, Vec3(kVolumeSize / 2)));
  }
  SceneObject& bodies = engine.CreateObject("Bodies");
  auto& movers = bodies.AddComponent<WorkloadMovers>();
  movers.half = kHalfSquare;
  movers.work = &work;
  for (int i = 0; i < kBodies; ++i) {
    const Vec2 p = rng.InSquare(kHalfSquare);
    const Vec2 heading = rng.Heading();
    SceneObject& o = engine.CreateObject("Body" + std::to_string(i), nullptr, &bodies);
    o.SetLayer(kBodyLayer);
    o.SetPosition({p.x, 0, p.y});
    auto& rb = o.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    rb.useGravity = false;
    o.AddComponent<BoxCollider>().size = Vec3(kBodySize);
    o.AddComponent<WorkloadBody>().index = i;
    // The place in this list must equal the body's index, because Follow numbers bodies by list
    // position and the trigger events by WorkloadBody::index.
    movers.movers.push_back({&o, p, heading * kSpeed});
  }
  Report r;
  r.workload = "triggers";
  r.n = args.n;
  r.setupMs = MicrosSince(setupStart) / 1000;

  long entriesBefore = 0, exitsBefore = 0;
  RunOptions options;
  options.measuredFrames = args.frames;
  options.work = &work;
  // Only the counts get a baseline; the inside flags carry over, because a body may already be in
  // a volume when measuring starts.
  options.afterWarmup = [&] {
    entriesBefore = tally.entries;
    exitsBefore = tally.exits;
  };
  options.afterFrame = [&](bool measured) { check.Follow(movers, tally, measured); };
  r.times = StepFrames(bench, options);

  const long entries = tally.entries - entriesBefore;
  const long exits = tally.exits - exitsBefore;
  // One frame of latency may shift the last frame's transitions out of the window.
  const long slack = kBodies * 2;
  // Without entries > 0, a run in which nothing crossed would pass as 0 against 0. Each count may
  // differ by up to 100, so 950 against 1000 passes and 890 does not. Stray events have no slack
  // and include those of the warm-up.
  const bool ok = entries > 0 && tally.strayEvents == 0 && check.disagreements == 0 &&
                  std::labs(entries - check.entries) <= slack &&
                  std::labs(exits - check.exits) <= slack;
  r.checks = Json{{"volumes", args.n},
                  {"bodies", kBodies},
                  {"entries", entries},
                  {"exits", exits},
                  {"geometric_entries", check.entries},
                  {"geometric_exits", check.exits},
                  {"mismatched_pair_frames", check.disagreements},
                  {"stray_events", tally.strayEvents}};
  r.checksPassed = ok;
  return r;
}

}  // namespace zarn::bench

#endif  // ZARN_WORKLOADS_HAVE_PHYSICS
