#include "cinematics/Cinematic_01.h"

#include "platform/animation/Animator.h"
#include "player/Player.h"
#include "story/Scene_Events.h"
#include "weapons/WeaponControl.h"

namespace zarn {

ZARN_REGISTER(Cinematic_01);

namespace {
// Shots at 1, 19, 24, 30 and 37 s; black at 50 s, the director at 52 s.
const CutSceneShots::ShotList kShots{{18, 5, 6, 7}, 13, 15};
constexpr int kLastShot = 4;

// The saucers' prop of each shot and the animation it flies; shot 1 keeps
// the prop of shot 0.
struct PropShot {
  int shot;
  int prop;
  const char* flight;
};
constexpr PropShot kProps[] = {
    {0, 0, "zarns_fly"},
    {2, 1, "zarn3"},
    {3, 2, "zarn4"},
    {4, 3, "zarn5"},
};
}  // namespace

const CutSceneShots::ShotList& Cinematic_01::shots() const {
  return kShots;
}

void Cinematic_01::SetCameras(int id) {
  for (const PropShot& p : kProps) {
    if (p.shot != id) continue;
    ObjectRef prop = at(objects, p.prop, "objects");
    prop->SetActive(true);
    // The prop before it is gone as this one appears; the last stays until
    // the cut scene is removed.
    if (p.prop > 0) Destroy(at(objects, p.prop - 1, "objects"));
    if (auto* a = prop->GetComponent<Animator>()) a->SetBool(p.flight, true);
  }
  RunShot(id);
  if (id == kLastShot) ShowSubtitles(34, 18, 7);
}

Routine Cinematic_01::EndCinematic(float sec) {
  co_await Wait(sec);
  // The removal is on its timer before the director runs, so that a fault
  // in the hand-back cannot leave the cut scene on screen.
  StartRoutine(DestroyCinematic(2));
  if (Scene_Events* director = FindDirector()) director->EndCinematic02();
}

Routine Cinematic_01::DestroyCinematic(int seg) {
  co_await Wait(static_cast<float>(seg));
  AllowPauseMenu();
  // The battle that follows needs the weapon back in hand.
  if (player) {
    if (auto* p = player->GetComponent<Player>()) p->lockWeapon = false;
    if (auto* weapons = player->GetComponentInChildren<WeaponControl>(true))
      weapons->SetRestoreWeapon();
  }
  Destroy(Root());
}

}  // namespace zarn
