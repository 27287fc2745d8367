/*
 * Takes the alien from landing through the chase into a firing cycle that leads back to the chase.
 * OnUpdate stops at the guard check or dispatches by state through the base class, and the
 * handlers set the flags that decide the next state. WhileChase ends by setting attack,
 * WhileAttack starts a cycle only while none is running, and BackToIdle resumes the chase.
 */
#include "enemies/Alien_Patrol_00.h"

namespace zarn {

ZARN_REGISTER(Alien_Patrol_00);

namespace {
constexpr float kFiringRange = 10;
}  // namespace

void Alien_Patrol_00::OnCreate() {
  AlienBehaviour::OnCreate();
  nv = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  a = Ref<Animator>(GetComponent<Animator>());
}

void Alien_Patrol_00::OnUpdate() {
  if (!GuardPasses()) return;
  ActByPrecedence();
}

void Alien_Patrol_00::OnCollisionEnter(const Collision& c) {
  if (!IsTerrain(c)) return;
  Land();
  const bool hunting = PlayerAlive();
  idle = !hunting;
  chase = hunting;
}

void Alien_Patrol_00::WhileChase(float d) {
  FaceTarget();
  if (d >= kFiringRange) {
    RunTo(speed_r, PlayerPosition());
    SetAnimation(2);
    return;
  }
  // While it is still landing it may turn and run from afar, but inside 10 units it opens no
  // attack.
  if (landing) return;
  RaycastHit hit;
  if (!SightRay(&hit)) return;
  if (hit.gameObject && hit.gameObject->CompareTag("Player") && !shooting && !knees) {
    Halt();
    SetAnimation(0);
    chase = false;
    attack = true;
    return;
  }
  // Something stands between: it keeps closing in rather than firing into a wall.
  RunTo(speed_r, PlayerPosition());
  SetAnimation(2);
}

void Alien_Patrol_00::WhileAttack() {
  Halt();
  SetAnimation(0);
  FaceTarget();
  if (!shooting && !knees) BeginFiringCycle(BackToIdle(4));
}

void Alien_Patrol_00::WhilePatrol() {
  if (nv) nv->speed = speed_w;
  SetAnimation(1);
}

void Alien_Patrol_00::StandState() {
  StandUnlessLanding();
}

Routine Alien_Patrol_00::BackToIdle(float sec) {
  co_await Wait(sec);
  ResumeChase();
}

}  // namespace zarn
