/*
 * Drives an alien that starts its chase 2 s after creation and strikes once the player is within
 * 3.5. It resolves its flags in its own OnUpdate instead of the shared precedence. The atc flag
 * gates that update: StartChasing opens it and BackToIdle closes it after the blow.
 */
#include "enemies/Alien_00.h"

namespace zarn {

ZARN_REGISTER(Alien_00);

namespace {
constexpr float kBlowRange = 3.5f;
}  // namespace

void Alien_00::OnCreate() {
  AlienBehaviour::OnCreate();
  nv = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  au0 = Ref<AudioSource>(&gameObject().AddComponent<AudioSource>());
  au1 = Ref<AudioSource>(&gameObject().AddComponent<AudioSource>());
  if (ObjectRef model = gameObject().GetChild(0))
    a = Ref<Animator>(model->GetComponent<Animator>());
  StartRoutine(StartChasing(2));
  if (!sounds.empty()) au0->PlayOneShot(sounds[0]);
}

void Alien_00::OnUpdate() {
  if (!atc) return;
  const bool playerAlive = PlayerAlive();
  if (!nv || !playerAlive || !alive) {
    attack = false;
    idle = true;
    chase = false;
    ShowLook();
    return;
  }
  if (idle) {
    Halt();
    SetAnimation(0);
    if (!sounds.empty()) au0->PlayOneShot(sounds[0]);
  } else if (chase) {
    FaceTarget();
    if (DistanceToPlayer() > kBlowRange) {
      RunTo(speed_r, PlayerPosition());
      SetAnimation(1);
    } else {
      Halt();
      SetAnimation(2);
      // Only the flags change here; the blow itself falls on the next update, through the attack
      // branch.
      idle = chase = false;
      attack = true;
    }
  } else if (attack) {
    // When the blow kills, the guard above fails on the next update and clears attack, so the
    // strike is not repeated while BackToIdle waits.
    Strike(BackToIdle(2.0f));
    if (sounds.size() > 1) au0->PlayOneShot(sounds[1]);
  }
  ShowLook();
}

AlienLook Alien_00::Look() const {
  if (idle) return AlienLook::Idle;
  if (chase) return AlienLook::Chase;
  if (attack) return AlienLook::Strike;
  return AlienLook::Idle;
}

void Alien_00::PlayFootStepAudio() {
  PlayFootstep(au1.get(), footsteps);
}

Routine Alien_00::StartChasing(float sec) {
  co_await Wait(sec);
  idle = chase = attack = false;
  chase = true;
  atc = true;
}

Routine Alien_00::BackToIdle(float sec) {
  co_await Wait(sec);
  idle = chase = attack = false;
  idle = true;
  atc = false;
  // With atc off, OnUpdate returns before its own ShowLook, so the idle look has to be applied
  // here.
  ShowLook();
}

}  // namespace zarn
