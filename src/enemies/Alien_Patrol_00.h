#pragma once
// The combat alien (tag "Alien"): dropped by a saucer or spawned, it lands,
// chases the player, fires in a fixed cycle once it sees the player within
// 10 units, and is killed by the player's weapons.
#include "enemies/AlienBehaviour.h"

namespace zarn {

class Alien_Patrol_00 : public AlienBehaviour {
 public:
  // Weapons and scripts that hit an object tagged "Alien" call it.
  using AlienBehaviour::TakeDamage;

  void OnCreate() override;
  void OnUpdate() override;
  // Touching "Terrain" ends the fall and starts the chase.
  void OnCollisionEnter(const Collision& c) override;

  void StandState();
  Routine BackToIdle(float sec);

  static void describe(Describe<Alien_Patrol_00>& d) {
    d.base<AlienBehaviour>()
        .field("animations", &Alien_Patrol_00::animations)
        .field("speed_r", &Alien_Patrol_00::speed_r)
        .field("speed_w", &Alien_Patrol_00::speed_w)
        .field("rb", &Alien_Patrol_00::rb)
        .field("hitLayer", &Alien_Patrol_00::hitLayer)
        .field("isGround", &Alien_Patrol_00::isGround)
        .field("nv", &Alien_Patrol_00::nv)
        .field("a", &Alien_Patrol_00::a)
        .op("SetAnimation", &Alien_Patrol_00::SetAnimation)
        .op("Land", &Alien_Patrol_00::Land)
        .op("DestroyAlien", &Alien_Patrol_00::DestroyAlien)
        .op("StandState", &Alien_Patrol_00::StandState)
        .op("BackToIdle", &Alien_Patrol_00::BackToIdle);
  }

 protected:
  void WhileChase(float d) override;
  void WhileAttack() override;
  void WhilePatrol() override;
};

}  // namespace zarn
