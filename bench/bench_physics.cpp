// Cost of the physics layer: ray casts against a full level, one step of a
// scene with many trigger volumes and moving bodies, and one step of many
// moving trigger volumes crowded together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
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

}  // namespace
}  // namespace zarn
