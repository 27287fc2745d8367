#pragma once
// What the shooting stalkers share (Stalker_Patrol_00, Stalker_Patrol_01,
// Zarn_LP): no animations and no landing; they chase from the start and
// fire in a fixed cycle within 10 units. Not placed in scenes by itself.
#include "enemies/AlienBehaviour.h"

namespace zarn {

class ShootingStalker : public AlienBehaviour {
 public:
  int id = 0;  // only the stalker with id 0 reports its death (set in the scene)

  void OnCreate() override;
  void OnUpdate() override;

  // Flags cleared, going down, departure after 3 s; id 0 tells the island
  // director (StalkersDeadEvent).
  void CheckHP(int dmg) override;
  // Always stands, landing or not.
  void StandState();
  Routine BackToIdle(float sec);

  // Without `id`: the kinds that have it add it.
  static void describe(Describe<ShootingStalker>& d) {
    d.base<AlienBehaviour>()
        .field("animations", &ShootingStalker::animations)
        .field("speed_r", &ShootingStalker::speed_r)
        .field("speed_w", &ShootingStalker::speed_w)
        .field("rb", &ShootingStalker::rb)
        .field("nv", &ShootingStalker::nv)
        .op("SetAnimation", &ShootingStalker::SetAnimation)
        .op("DestroyAlien", &ShootingStalker::DestroyAlien)
        .op("StandState", &ShootingStalker::StandState)
        .op("BackToIdle", &ShootingStalker::BackToIdle);
  }

 protected:
  // Whether the rules run this frame: the agent is there and the stalker
  // lives (a dead stalker keeps its last speed and destination until it
  // departs).
  [[nodiscard]] virtual bool Acts() const { return nv && alive; }
  // Going down: the flags, the departure; what the death tells is the kind's.
  void GoDown();
  // Said every frame of running at the player.
  virtual void OnRun() {}

  void WhileIdle() override;
  void WhileChase(float d) override;
  void WhileAttack() override;
  void WhilePatrol() override;
};

}  // namespace zarn
