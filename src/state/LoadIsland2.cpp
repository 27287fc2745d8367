/*
 * Brings the player back through chained routines: OnStart prepares waypoint and camera, LoadScene
 * moves the player, and StartPlayer gives control and starts the fade. Each step starts the next,
 * so the delays add up: 1.5 + 2 + 0.5 = 4 s before the screen begins to clear.
 */
#include "state/LoadIsland2.h"

#include "hud/MissionWaypoint.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "player/Death_Event.h"
#include "state/FadeRoutine.h"
#include "state/StartUp.h"

namespace zarn {

ZARN_REGISTER(LoadIsland2);

namespace {
constexpr int kArrival = 14;  // the island death handler's point on the return
}

void LoadIsland2::OnStart() {
  gm = FindWithTag("GM");
  LightProbes::Tetrahedralize();
  StartRoutine(LoadScene(1.5f));
  if (ObjectRef cam = FindWithTag("MainCamera")) {
    if (auto* waypoint = cam->GetComponent<MissionWaypoint>()) {
      waypoint->SetEnabled(true);
      waypoint->SetTarget(5, 0);
      waypoint->ATCWaypoint(true);
    }
    if (auto* camera = cam->GetComponent<Camera>()) camera->farClipPlane = 250;
  }
}

Routine LoadIsland2::LoadScene(float sec) {
  co_await Wait(sec);
  if (auto* death = gm ? gm->GetComponent<Death_Event>() : nullptr) {
    death->TeleportPlayer(kArrival);
    death->SetRespawnPosition(kArrival);
  }
  // Started even without a death handler, so control and the picture still come back.
  StartRoutine(StartPlayer(2));
}

Routine LoadIsland2::StartPlayer(float sec) {
  co_await Wait(sec);
  player = FindWithTag("Player");
  startup::GiveControl();
  if (player) {
    if (auto* mover = player->GetComponent<CharacterController>()) mover->SetEnabled(true);
    // The capsule goes off as the character controller comes on, so the two are not both left
    // enabled.
    if (auto* capsule = player->GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
  }
  StartRoutine(FadeAfter(0.5f, false, 1));
}

}  // namespace zarn
