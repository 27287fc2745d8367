/*
 * Runs the guard's patrol, inspections, chase and close-range blow. Two references carry the
 * route: destPoint is where it walks now, waypoint is the patrol point it can always fall back on.
 * Orders and the end of a chase set destPoint, make it stand, and start a delayed routine after
 * which WhilePatrol does the walking. Follow and StopChase open and close a chase, while
 * WhileChase itself only chooses between running and striking by distance.
 */
#include "enemies/Alien_Vigilant.h"

namespace zarn {

ZARN_REGISTER(Alien_Vigilant);

namespace {
constexpr float kStrikeRange = 2.5f;
}  // namespace

void Alien_Vigilant::OnCreate() {
  AlienBehaviour::OnCreate();
  nv = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  a = Ref<Animator>(GetComponent<Animator>());
  au = Ref<AudioSource>(GetComponent<AudioSource>());
  gm = FindWithTag("GM");
  isGround = true;
  idle = true;
  StartRoutine(SetDifficulty(3));
}

void Alien_Vigilant::OnUpdate() {
  if (!GuardPasses()) return;
  ActByPrecedence();
}

void Alien_Vigilant::OnCollisionEnter(const Collision& c) {
  if (IsTerrain(c)) Land();
}

// A guard chases for as long as its sensor says, with no sight check of its own.
void Alien_Vigilant::WhileChase(float d) {
  if (d > kStrikeRange) {
    RunTo(speed_r, PlayerPosition());
    SetAnimation(1);
    return;
  }
  Halt();
  SetAnimation(4);
  SetState(false);
  attack = true;
}

void Alien_Vigilant::WhileAttack() {
  Strike(BackToIdle(2.0f));
}

void Alien_Vigilant::WhilePatrol() {
  if (nv) nv->speed = speed_w;
  SetAnimation(1);
  if (destPoint) RunTo(speed_w, destPoint->position());
}

AlienLook Alien_Vigilant::Look() const {
  const AlienLook look = AlienBehaviour::Look();
  // Only a patrol look is refined: walking to B while waypoint is A shows Check, and walking to A
  // shows Patrol.
  return look == AlienLook::Patrol && destPoint && destPoint != waypoint ? AlienLook::Check : look;
}

// The caller sets destPoint beforehand, since WhilePatrol reads it once the walk begins.
void Alien_Vigilant::GoAfterStanding() {
  SetState(false);
  idle = true;
  StartRoutine(StartPatrolling(2));
}

void Alien_Vigilant::SetDestinationPoint(ObjectRef point) {
  if (!TakesOrders()) return;
  // Both references move together, so the new point counts as patrol and not as an inspection.
  destPoint = waypoint = point;
  SetState(false);
  idle = true;
  AlienLog(gameObject(), "patrols to " + (point ? point->name() : std::string("nowhere")));
  StartRoutine(StartPatrolling(2));
}

void Alien_Vigilant::SetDestinationCheck(ObjectRef point) {
  if (!TakesOrders()) return;
  // The waypoint is left alone here, so SetDestinationLastPoint and StopChase can still find the
  // way back.
  destPoint = point;
  AlienLog(gameObject(), "checks " + (point ? point->name() : std::string("nowhere")));
  GoAfterStanding();
}

void Alien_Vigilant::SetDestinationLastPoint() {
  if (!TakesOrders()) return;
  destPoint = waypoint;
  GoAfterStanding();
}

void Alien_Vigilant::Follow(ObjectRef val) {
  destPoint = val;
  SetState(false);
  chase = true;
}

void Alien_Vigilant::StopChase() {
  SetState(false);
  idle = true;
  SetAnimation(0);
  destPoint = waypoint;
  StartRoutine(StartPatrolling(3));
}

void Alien_Vigilant::BackPatrol() {
  // Unlike StopChase, this yields to a running chase and keeps destPoint, so an interrupted
  // inspection is taken up again.
  if (chase) return;
  SetState(false);
  idle = true;
  StartRoutine(StartPatrolling(3));
}

void Alien_Vigilant::PlayFootStepAudio() {
  PlayFootstep(au.get(), footsteps);
}

void Alien_Vigilant::StandState() {
  StandUnlessLanding();
}

Routine Alien_Vigilant::SetDifficulty(float sec) {
  co_await Wait(sec);
  ApplyDifficulty(kVigilantSpeeds);
}

Routine Alien_Vigilant::StartPatrolling(int seg) {
  co_await Wait(seg);
  PatrolIfFree();
}

Routine Alien_Vigilant::BackToIdle(float sec) {
  co_await Wait(sec);
  // After the blow the guard stands instead of resuming the chase by itself.
  SetState(false);
  idle = true;
  SetAnimation(0);
}

}  // namespace zarn
