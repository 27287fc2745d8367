// 200 stalkers chasing the player over the island's navigation mesh: each
// frame every alien's rules (facing the player, its line-of-sight ray, the
// chase), its sensor's sight ray while the player is in its view volume,
// the physics step with the 200 view volumes and bodies, and the agents'
// crowd. The player walks a circle in the clearing between the
// communications building and the warehouse, so the chase never settles.
// The second run switches the view volumes off, to show what they cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

#include "alloc/AllocCount.h"
#include "enemies/Alien_Stalker.h"
#include "enemies/RaycastRadio_02.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Core.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"

namespace zarn {
namespace {

constexpr int kAliens = 200;
constexpr Vec3 kClearing{40, 6.6f, 300};  // respawn point 3
constexpr float kCircle = 12;             // the player's walk round the clearing, m
constexpr float kPlayerSpeed = 3;         // m/s

struct Chase {
  Engine engine;
  SceneObject* player = nullptr;
  // By reference: an alien that dies or leaves during the run is gone.
  std::vector<Ref<Alien_Stalker>> aliens;
  float angle = 0;

  static EngineConfig Config() {
    EngineConfig c;
    c.contentDir = ZARN_CONTENT_DIR;
    c.dataDir = std::filesystem::temp_directory_path() / "zarn-bench-enemies";
    return c;
  }

  explicit Chase(bool viewVolumes) : engine(Config()) {
    SceneManager::LoadScene("Island");
    engine.Step(1.0 / 60);
    player = FindWithTag("Player").get();
    PlacePlayer();
    const ObjectRef stalker = engine.scenes().Get("Island")->FindTemplate("AlienStalker");
    std::mt19937 rng(200);
    std::uniform_real_distribution<float> radius(4, 30), turn(0, 6.2831853f);
    while (static_cast<int>(aliens.size()) < kAliens) {
      const float r = radius(rng), a = turn(rng);
      Vec3 at;
      if (!NavMesh::SamplePosition(kClearing + Vec3(r * std::cos(a), 0, r * std::sin(a)), &at, 3))
        continue;
      ObjectRef copy = Instantiate(stalker, at, EulerDegrees({0, glm::degrees(a) + 180, 0}));
      auto* s = copy->GetComponent<Alien_Stalker>();
      if (!viewVolumes) copy->Find("FieldView")->GetComponent<Collider>()->SetEnabled(false);
      aliens.push_back(s);
    }
    engine.Step(1.0 / 60);
    // Every one on the chase with its sight check on, as 10 s into a chase;
    // those that lose the player stand where they lost it, as the game has them.
    for (const Ref<Alien_Stalker>& ref : aliens) {
      Alien_Stalker* s = ref.get();
      s->Follow(ObjectRef(player));
      s->checking = true;
    }
    for (int i = 0; i < 120; ++i) Frame();
  }

  void PlacePlayer() {
    player->SetPosition(kClearing + Vec3(kCircle * std::cos(angle), 0, kCircle * std::sin(angle)));
  }

  void Frame() {
    angle += kPlayerSpeed / kCircle / 60;
    PlacePlayer();
    engine.Step(1.0 / 60);
  }
};

void BM_200AliensChasing(benchmark::State& state) {
  Chase chase(state.range(0) != 0);
  std::vector<double> us;
  us.reserve(4096);
  std::uint64_t allocs = 0, allocating = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bench::AllocScope scope;
    bench::ArmAllocationBreak(true);
    chase.Frame();
    bench::ArmAllocationBreak(false);
    const std::uint64_t n = scope.Count();
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    allocs += n;
    allocating += n != 0;
  }
  std::sort(us.begin(), us.end());
  int chasing = 0, inView = 0, present = 0;
  for (const Ref<Alien_Stalker>& ref : chase.aliens) {
    Alien_Stalker* s = ref.get();
    if (!s) continue;
    ++present;
    chasing += s->chase || s->attack;
    const auto* sensor = s->gameObject().GetComponentInChildren<RaycastRadio_02>();
    inView += sensor && sensor->onTrigger;
  }
  state.SetLabel(state.range(0) != 0 ? "with view volumes" : "view volumes off");
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p90_us"] = us[us.size() * 9 / 10];
  state.counters["chasing"] = chasing;
  state.counters["aliens_left"] = present;
  state.counters["in_view"] = inView;
  state.counters["allocs"] = static_cast<double>(allocs);
  state.counters["frames_allocating"] = static_cast<double>(allocating);
}
BENCHMARK(BM_200AliensChasing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace zarn
