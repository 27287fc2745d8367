/*
 * Keeps a shooting alien that starts out chasing in a loop of run, halt, fire and chase again.
 * WhileChase hands over to WhileAttack inside firing range, and BackToIdle resumes the chase after
 * each cycle. CheckHP breaks the loop for good through GoDown once the hit points run out.
 */
#include "enemies/ShootingStalker.h"

#include "story/Scene_Events.h"

namespace zarn {

namespace {
constexpr float kFiringRange = 10;
}  // namespace

void ShootingStalker::OnCreate() {
  AlienBehaviour::OnCreate();
  nv = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
  chase = true;
}

void ShootingStalker::OnUpdate() {
  if (!Acts()) {
    // Once the player is dead it drops whatever it was doing and stands.
    if (!PlayerAlive()) {
      SetState(false);
      idle = true;
    }
    ShowLook();
    return;
  }
  ActByPrecedence();
}

void ShootingStalker::WhileIdle() {
  Halt();
}

void ShootingStalker::WhileChase(float d) {
  FaceTarget();
  if (d >= kFiringRange) {
    OnRun();
    RunTo(speed_r, PlayerPosition());
    return;
  }
  Halt();
  chase = false;
  attack = true;
}

void ShootingStalker::WhileAttack() {
  Halt();
  FaceTarget();
  if (!shooting && !knees) BeginFiringCycle(BackToIdle(4));
}

void ShootingStalker::WhilePatrol() {
  if (nv) nv->speed = speed_w;
}

void ShootingStalker::GoDown() {
  SetState(false);
  alive = false;
  knees = true;
  StartRoutine(Invoke(3, 2));
}

void ShootingStalker::CheckHP(int) {
  // GoDown clears alive, so further hits on a downed alien stop here and the death is reported
  // once.
  if (hp > 0 || !alive) return;
  GoDown();
  // Only the alien with id 0 tells the story director of its death; others go down without an
  // event.
  if (id != 0) return;
  if (!sm) sm = FindWithTag("SME");
  if (auto* director = sm ? sm->GetComponent<Scene_Events>() : nullptr)
    director->StalkersDeadEvent();
}

void ShootingStalker::StandState() {
  SetState(false);
  idle = true;
}

Routine ShootingStalker::BackToIdle(float sec) {
  co_await Wait(sec);
  ResumeChase();
}

}  // namespace zarn
