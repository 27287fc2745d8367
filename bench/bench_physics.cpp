// Cost of the physics layer: ray casts against a full level, one step of a
// scene with many trigger volumes and moving bodies, one step of many
// moving trigger volumes crowded together, and the player's queries of a
// step (ground probe and move) over rolling terrain among boxes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace zarn {
namespace {

EngineConfig PhysicsBenchConfig() {
  EngineConfig c;
  c.contentDir = std::filesystem::temp_directory_path() / "zarn-bench-none";
  c.dataDir = std::filesystem::temp_directory_path() / "zarn-bench-physics-data";
  c.loadBaseScene = false;
  return c;
}

void Boxes(Engine& engine, int n, float area, bool trigger, std::mt19937& rng) {
  std::uniform_real_distribution<float> pos(-area / 2, area / 2), size(0.5f, 4), height(0, 3);
  for (int i = 0; i < n; ++i) {
    SceneObject& o = engine.CreateObject("Box");
    o.SetPosition({pos(rng), height(rng), pos(rng)});
    o.SetEulerAngles({0, pos(rng) * 3, 0});
    auto& b = o.AddComponent<BoxCollider>();
    b.size = {size(rng), size(rng), size(rng)};
    b.isTrigger = trigger;
    if (i % 4 == 0) o.SetLayer(8);
  }
}

void BM_Raycasts10000Against2000Colliders(benchmark::State& state) {
  Engine engine(PhysicsBenchConfig());
  std::mt19937 rng(7);
  Boxes(engine, 2000, 200, false, rng);
  engine.Step(0.02);
  std::uniform_real_distribution<float> pos(-100, 100), dir(-1, 1);
  std::vector<Vec3> origins, dirs;
  for (int i = 0; i < 10000; ++i) {
    origins.push_back({pos(rng), 1.5f, pos(rng)});
    dirs.push_back({dir(rng), dir(rng) * 0.2f, dir(rng)});
  }
  int hits = 0;
  for (auto _ : state) {
    RaycastHit hit;
    for (int i = 0; i < 10000; ++i)
      hits += Physics::Raycast(origins[static_cast<std::size_t>(i)],
                               dirs[static_cast<std::size_t>(i)], &hit, 100);
  }
  state.counters["hits_per_batch"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Raycasts10000Against2000Colliders)->Unit(benchmark::kMillisecond);

// Drives its body round a circle through the trigger field.
class Circler : public Component {
 public:
  float radius = 10, phase = 0, speed = 6;
  void OnFixedUpdate() override {
    phase += speed / radius * Time::fixedDeltaTime();
    GetComponent<Rigidbody>()->velocity = Vec3(-std::sin(phase), 0, std::cos(phase)) * speed;
  }
};

class Counter : public Component {
 public:
  long events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

// The pairs the layer holds and the events per step, the ten warm-up steps counted.
void ReportTriggers(benchmark::State& state, const std::vector<Counter*>& counters) {
  long events = 0;
  for (auto* c : counters) events += c->events;
  state.counters["trigger_pairs"] =
      static_cast<double>(PhysicsWorld::tryCurrent()->stats().triggerPairs);
  state.counters["trigger_events_per_step"] = benchmark::Counter(
      static_cast<double>(events) / static_cast<double>(state.iterations() + 10));
}

void BM_PhysicsStep500TriggersAnd50Bodies(benchmark::State& state) {
  Engine engine(PhysicsBenchConfig());
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-40, 40), size(1, 6);
  std::vector<Counter*> counters;
  for (int i = 0; i < 500; ++i) {
    SceneObject& o = engine.CreateObject("Volume");
    o.SetPosition({pos(rng), 1, pos(rng)});
    auto& b = o.AddComponent<BoxCollider>();
    b.size = {size(rng), 2, size(rng)};
    b.isTrigger = true;
    counters.push_back(&o.AddComponent<Counter>());
  }
  SceneObject& ground = engine.CreateObject("Ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {100, 1, 100};
  std::uniform_real_distribution<float> r(5, 38), ph(0, 6.28f);
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = engine.CreateObject("Body");
    auto& c = o.AddComponent<Circler>();
    c.radius = r(rng);
    c.phase = ph(rng);
    o.SetPosition({c.radius * std::cos(c.phase), 0.6f, c.radius * std::sin(c.phase)});
    o.AddComponent<SphereCollider>().radius = 0.5f;
    auto& rb = o.AddComponent<Rigidbody>();
    rb.useGravity = false;
  }
  for (int i = 0; i < 10; ++i) engine.Step(0.02);
  for (auto _ : state) engine.Step(0.02);  // one frame, one physics step
  ReportTriggers(state, counters);
}
BENCHMARK(BM_PhysicsStep500TriggersAnd50Bodies)->Unit(benchmark::kMicrosecond);

// Walks its object round a circle by its transform, turning to face along
// the way, as an alien's agent does.
class Wanderer : public Component {
 public:
  float radius = 10, phase = 0, speed = 3;
  void OnFixedUpdate() override {
    phase += speed / radius * Time::fixedDeltaTime();
    gameObject().SetPosition({radius * std::cos(phase), 0, radius * std::sin(phase)});
    gameObject().SetEulerAngles({0, -glm::degrees(phase), 0});
  }
};

// 200 view volumes (trigger boxes of 7 x 2 x 10 m carried ahead of a body
// box) walking round a 30 m clearing: the trigger density of the aliens'
// chase, without their rules and agents. Arg: how many of them walk; the
// rest stand.
void BM_PhysicsStep200MovingViewVolumes(benchmark::State& state) {
  Engine engine(PhysicsBenchConfig());
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> r(4, 30), ph(0, 6.28f);
  std::vector<Counter*> counters;
  const int walking = static_cast<int>(state.range(0));
  for (int i = 0; i < 200; ++i) {
    SceneObject& alien = engine.CreateObject("Alien");
    auto& w = alien.AddComponent<Wanderer>();
    w.radius = r(rng);
    w.phase = ph(rng);
    w.speed = i < walking ? 3.f : 0.f;
    alien.AddComponent<BoxCollider>().size = {0.8f, 1.9f, 0.8f};
    alien.AddComponent<Rigidbody>().isKinematic = true;
    SceneObject& view = engine.CreateObject("FieldView", nullptr, &alien);
    view.SetLocalPosition({0, 1, 0});
    auto& box = view.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 0, 4.5f};
    box.size = {7, 2, 10};
    counters.push_back(&view.AddComponent<Counter>());
  }
  SceneObject& ground = engine.CreateObject("Ground");
  ground.SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {100, 1, 100};
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  ReportTriggers(state, counters);
}
BENCHMARK(BM_PhysicsStep200MovingViewVolumes)->Arg(200)->Arg(50)->Unit(benchmark::kMicrosecond);

// The queries a walking player makes every fixed step, as the first-person
// controller makes them: a sphere cast down for the ground under its
// capsule, then the mover's move (its overlap recovery and its sweeps),
// round a circle over a 100 m square of rolling terrain (a 2 m triangle
// grid), alone or with boxes about (Arg: how many). What the island's autopilot spends most of
// its physics on; the step itself is left out.
void BM_PlayerProbeAndMoveOverTerrain(benchmark::State& state) {
  Engine engine(PhysicsBenchConfig());
  SceneObject& terrain = engine.CreateObject("Terrain");
  auto& mesh = terrain.AddComponent<MeshCollider>();
  constexpr int kCells = 50;
  constexpr float kCell = 2;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x) {
      const float wx = (x - kCells / 2) * kCell, wz = (z - kCells / 2) * kCell;
      mesh.vertices.push_back({wx, 0.6f * std::sin(wx * 0.15f) * std::cos(wz * 0.11f), wz});
    }
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
      mesh.triangles.insert(mesh.triangles.end(), {a, c, b, b, c, d});
    }
  std::mt19937 rng(17);
  Boxes(engine, static_cast<int>(state.range(0)), 90, false, rng);
  SceneObject& player = engine.CreateObject("Player");
  player.SetPosition({12, 2, 0});
  auto& cc = player.AddComponent<CharacterController>();
  cc.height = 1.8f;
  cc.radius = 0.4f;
  engine.Step(1.0 / 60);
  const float dt = 1.0f / 60;
  float phase = 0, fall = 0;
  int grounded = 0;
  for (auto _ : state) {
    phase += 4 / 12.f * dt;
    RaycastHit ground;
    const Vec3 centre = player.position();
    const bool below = Physics::SphereCast(centre, cc.radius, {0, -1, 0}, &ground, cc.height / 2);
    benchmark::DoNotOptimize(below);
    fall = cc.isGrounded() ? 1 : fall + 9.81f * dt;
    cc.Move(Vec3(-std::sin(phase) * 4 * dt, -fall * dt, std::cos(phase) * 4 * dt));
    grounded += cc.isGrounded() ? 1 : 0;
  }
  state.counters["grounded_share"] =
      benchmark::Counter(static_cast<double>(grounded) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayerProbeAndMoveOverTerrain)->Arg(0)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zarn
