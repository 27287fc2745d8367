/*
 * Moves the stalker between standing, patrolling, chasing and striking by setting flags that later
 * updates act on. Follow starts a chase that at first ignores sight; once StartChecking has turned
 * checking on, WhileChase leaves the decision to CheckLineOfSight, which keeps running, strikes or
 * gives up. Patrol orders make it stand first and walk after a delay, with destPoint read by
 * WhilePatrol and lastPoint kept for BackPatrol.
 */
#include "enemies/Alien_Stalker.h"

namespace zarn {

ZARN_REGISTER(Alien_Stalker);

namespace {
constexpr float kStrikeRange = 2.5f;
}  // namespace

void Alien_Stalker::OnCreate() {
  AlienBehaviour::OnCreate();
  nv = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  a = Ref<Animator>(GetComponent<Animator>());
  gm = FindWithTag("GM");
  isGround = true;
  idle = true;
  StartRoutine(SetDifficulty(3));
}

void Alien_Stalker::OnUpdate() {
  if (!GuardPasses()) return;
  ActByPrecedence();
}

void Alien_Stalker::OnCollisionEnter(const Collision& c) {
  if (IsTerrain(c)) Land();
}

void Alien_Stalker::WhileChase(float d) {
  FaceTarget();
  if (checking) {
    CheckLineOfSight(d);
    return;
  }
  // However close the player is, the first stretch of a chase never strikes.
  RunTo(speed_r, PlayerPosition());
  SetAnimation(2);
}

void Alien_Stalker::CheckLineOfSight(float d) {
  RaycastHit hit;
  // When the ray gives no result nothing changes: the last run order and the checking both carry
  // over to the next update.
  if (!SightRay(&hit)) return;
  if (hit.gameObject && hit.gameObject->CompareTag("Player") && !shooting && !knees) {
    // At 2.6 units it keeps running; at exactly 2.5 it halts and attacks.
    if (d > kStrikeRange) {
      RunTo(speed_r, PlayerPosition());
      SetAnimation(2);
    } else {
      Halt();
      SetAnimation(4);
      SetState(false);
      attack = true;
    }
    return;
  }
  Halt();
  SetAnimation(0);
  SetState(false);
  // With checking off again, a later Follow gets its full 10 s of running before sight counts.
  checking = false;
  idle = true;
  AlienLog(gameObject(), "lost sight of the player");
}

void Alien_Stalker::WhileAttack() {
  Strike(BackToIdle(2.0f));
}

void Alien_Stalker::WhilePatrol() {
  if (nv) nv->speed = speed_w;
  SetAnimation(1);
  // Without a destination the speed and animation are still set, but no move is ordered.
  if (destPoint) RunTo(speed_w, destPoint->position());
}

AlienLook Alien_Stalker::Look() const {
  const AlienLook look = AlienBehaviour::Look();
  return look == AlienLook::Chase && checking ? AlienLook::Check : look;
}

void Alien_Stalker::SetDestinationPoint(ObjectRef point) {
  if (!alive || attack || chase || knees) return;
  // Orders to A and then B leave lastPoint at A and destPoint at B, so BackPatrol would then head
  // for A.
  lastPoint = destPoint;
  destPoint = point;
  SetState(false);
  idle = true;
  AlienLog(gameObject(), "patrols to " + (point ? point->name() : std::string("nowhere")));
  StartRoutine(StartPatrolling(2));
}

void Alien_Stalker::Follow(ObjectRef val) {
  destPoint = val;
  SetState(false);
  chase = true;
  StartRoutine(StartChecking(10));
}

void Alien_Stalker::BackPatrol() {
  if (chase) return;
  SetState(false);
  idle = true;
  destPoint = lastPoint;
  StartRoutine(StartPatrolling(3));
}

void Alien_Stalker::StandState() {
  StandUnlessLanding();
}

Routine Alien_Stalker::SetDifficulty(float sec) {
  co_await Wait(sec);
  ApplyDifficulty(kStalkerSpeeds);
}

Routine Alien_Stalker::StartChecking(int seg) {
  co_await Wait(seg);
  if (!checking) checking = true;
}

Routine Alien_Stalker::StartPatrolling(int seg) {
  co_await Wait(seg);
  PatrolIfFree();
}

Routine Alien_Stalker::BackToIdle(float sec) {
  co_await Wait(sec);
  ResumeChase();
}

}  // namespace zarn
