#pragma once
// The stalker: stands until its sensor sees the player, runs the player
// down, checks its line of sight after 10 s of chase, kills with one blow
// at close range and stands where it lost the player. The player's
// weapons do not hurt it, and nothing in the story deals it damage.
#include "enemies/AlienBehaviour.h"

namespace zarn {

class Alien_Stalker : public AlienBehaviour {
 public:
  // set by the code
  ObjectRef destPoint;    // current patrol destination
  ObjectRef lastPoint;    // destination before the last SetDestinationPoint
  ObjectRef gm;           // the object tagged "GM"
  bool checking = false;  // line-of-sight checking is on (10 s after Follow)

  void OnCreate() override;
  void OnUpdate() override;
  // A dropped stalker lands on "Terrain".
  void OnCollisionEnter(const Collision& c) override;

  // Ignored unless alive and neither attacking, chasing nor going down.
  void SetDestinationPoint(ObjectRef point);
  // Called by its sensor with the player's transform.
  void Follow(ObjectRef val);
  void BackPatrol();
  void StandState();

  Routine SetDifficulty(float sec);
  Routine StartChecking(int seg);
  Routine StartPatrolling(int seg);
  Routine BackToIdle(float sec);

  static void describe(Describe<Alien_Stalker>& d) {
    d.base<AlienBehaviour>()
        .field("animations", &Alien_Stalker::animations)
        .field("speed_r", &Alien_Stalker::speed_r)
        .field("speed_w", &Alien_Stalker::speed_w)
        .field("rb", &Alien_Stalker::rb)
        .field("hitLayer", &Alien_Stalker::hitLayer)
        .field("isGround", &Alien_Stalker::isGround)
        .field("nv", &Alien_Stalker::nv)
        .field("a", &Alien_Stalker::a)
        .field("destPoint", &Alien_Stalker::destPoint)
        .field("lastPoint", &Alien_Stalker::lastPoint)
        .field("gm", &Alien_Stalker::gm)
        .field("checking", &Alien_Stalker::checking)
        .op("SetAnimation", &Alien_Stalker::SetAnimation)
        .op("Land", &Alien_Stalker::Land)
        .op("DestroyAlien", &Alien_Stalker::DestroyAlien)
        .op("SetDestinationPoint", &Alien_Stalker::SetDestinationPoint)
        .op("Follow", &Alien_Stalker::Follow)
        .op("BackPatrol", &Alien_Stalker::BackPatrol)
        .op("StandState", &Alien_Stalker::StandState)
        .op("SetDifficulty", &Alien_Stalker::SetDifficulty)
        .op("StartChecking", &Alien_Stalker::StartChecking)
        .op("StartPatrolling", &Alien_Stalker::StartPatrolling)
        .op("BackToIdle", &Alien_Stalker::BackToIdle);
  }

 protected:
  void WhileChase(float d) override;
  void WhileAttack() override;
  void WhilePatrol() override;
  [[nodiscard]] AlienLook Look() const override;

 private:
  // The chase once checking is on: on only while the ray still reaches the player.
  void CheckLineOfSight(float d);
};

}  // namespace zarn
