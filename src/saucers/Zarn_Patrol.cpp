#include "saucers/Zarn_Patrol.h"

#include <algorithm>
#include <string>

#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "state/PlayerManager.h"
#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Zarn_Patrol);

namespace {

// Within this distance the dropship stops following the player and probes.
constexpr float kArrival = 40;
// The director's alarm that sounds while a saucer is overhead.
constexpr int kNearAlarm = 11;
constexpr float kDepartureSpeed = 200;
constexpr int kAliens = 3;
constexpr float kBetweenAliens = 3;
constexpr float kRedLightOff = 20;
constexpr float kLeaves = 22;

}  // namespace

void Zarn_Patrol::OnCreate() {
  if (PlayerManager::instance) player = PlayerManager::instance->player;
}

// One rule a frame, the first that applies: follow the player, probe on
// arrival, slide forward until the probe finds ground, or leave sideways.
void Zarn_Patrol::OnUpdate() {
  if (!player) return;
  SceneObject& self = gameObject();
  const float d = glm::distance(self.position(), player->position());
  const float step = speed * Time::deltaTime();

  if (d > kArrival && !stop && !moving) {
    self.SetPosition(MoveTowards(self.position(), player->position(), step));
  } else if (d < kArrival && !spawning && !moving) {
    if (auto* director = FindWithTag<Scene_Events>("SME"))
      at(director->objects, kNearAlarm, "Scene_Events.objects")->SetActive(true);
    bool hit = false;
    const bool terrain = ProbeFindsTerrain(hit);
    if (!hit) return;  // nothing below yet: hover and try again
    if (terrain)
      StartDrop();
    else
      moving = true;
  } else if (moving) {
    self.Translate(kForward * step, Space::World);
    bool hit = false;
    if (ProbeFindsTerrain(hit)) {
      moving = false;
      StartDrop();
    }
  } else if (back) {
    self.Translate(kRight * step, Space::World);
    if (!goBack) {
      // The faster speed counts from the next frame on.
      goBack = true;
      speed = kDepartureSpeed;
      StartRoutine(DestroyZarn(3));
    }
  }
}

// A beam on the probe, where the scene gives it one, shows the ray down to
// what it met.
bool Zarn_Patrol::ProbeFindsTerrain(bool& hitSomething) {
  const SceneObject& probe = *at(objects, 1, "Zarn_Patrol.objects");
  RaycastHit hit;
  hitSomething =
      Physics::Raycast(probe.position(), probe.forward(), &hit, Physics::kInfinity, hitLayer);
  if (!hitSomething) return false;
  if (auto* beam = probe.GetComponent<LineRenderer>(); beam && beam->positionCount() >= 2) {
    const float length = hit.distance / std::max(probe.lossyScale().z, 1e-4f);
    beam->SetPosition(beam->positionCount() - 1, {0, 0, length});
  }
  const bool terrain = hit.gameObject->CompareTag("Terrain");
  // Ground is the usual answer and goes unsaid. Anything else sends the
  // saucer sliding on, frame after frame: one line names what it met, for
  // whoever placed the drop over it.
  if (!terrain && !probeReported_) {
    probeReported_ = true;
    Debug::Log(gameObject().name() + ": probe met " + hit.gameObject->name() + " (tag \"" +
               hit.gameObject->tag() + "\"), not the terrain");
  }
  return terrain;
}

void Zarn_Patrol::StartDrop() {
  spawning = true;
  stop = true;
  at(objects, 0, "Zarn_Patrol.objects")->SetActive(true);
  StartRoutine(Spawning(0));
}

// The first two steps each start the next one; every one of them also
// starts the light's switch-off and the departure, so those act twice.
Routine Zarn_Patrol::Spawning(float sec) {
  co_await Wait(sec);
  StartRoutine(InvokeTemplate(0, 0, 0));
  if (aliensSp++ < kAliens - 1) {
    StartRoutine(Spawning(kBetweenAliens));
    StartRoutine(AtcRedLight(kRedLightOff, false));
    StartRoutine(GoBack(kLeaves));
  }
}

Routine Zarn_Patrol::InvokeTemplate(int template_id, int pos, float sec) {
  co_await Wait(sec);
  const Vec3 where = at(positions, ipos, "Zarn_Patrol.positions")->position();
  const Quat facing = at(positions, pos, "Zarn_Patrol.positions")->rotation();
  Instantiate(at(templates, template_id, "Zarn_Patrol.templates"), where, facing);
  ++ipos;
}

Routine Zarn_Patrol::AtcRedLight(float sec, bool val) {
  co_await Wait(sec);
  at(objects, 0, "Zarn_Patrol.objects")->SetActive(val);
}

Routine Zarn_Patrol::GoBack(float sec) {
  co_await Wait(sec);
  back = true;
}

Routine Zarn_Patrol::DestroyZarn(float) {
  co_await Wait(3);
  Destroy(objectRef());
}

}  // namespace zarn
