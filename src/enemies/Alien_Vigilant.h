#pragma once
// The guard: walks from patrol point to patrol point, can be sent to
// inspect a spot, chases while the player is in its view, kills with one
// blow at close range, and walks back to its patrol afterwards.
#include <vector>

#include "enemies/AlienBehaviour.h"
#include "platform/audio/AudioSource.h"

namespace zarn {

class Alien_Vigilant : public AlienBehaviour {
 public:
  ObjectRef waypoint;  // the patrol point it returns to after an inspection or a chase
  std::vector<AssetRef<AudioClip>> footsteps;  // at least 4 (set in the scene)
  // set by the code
  ObjectRef destPoint;  // current destination
  ObjectRef gm;         // the object tagged "GM"
  Ref<AudioSource> au;  // its own emitter, for the footsteps

  void OnCreate() override;
  void OnUpdate() override;
  // A dropped guard lands on "Terrain".
  void OnCollisionEnter(const Collision& c) override;

  // The three orders below are ignored unless alive and neither attacking,
  // chasing nor going down.
  void SetDestinationPoint(ObjectRef point);
  void SetDestinationCheck(ObjectRef point);
  void SetDestinationLastPoint();
  // Called by its sensor with the player's transform.
  void Follow(ObjectRef val);
  void StopChase();
  void BackPatrol();
  // Step events of the walking animation.
  void PlayFootStepAudio();
  void StandState();

  Routine SetDifficulty(float sec);
  Routine StartPatrolling(int seg);
  Routine BackToIdle(float sec);

  static void describe(Describe<Alien_Vigilant>& d) {
    d.base<AlienBehaviour>()
        .field("animations", &Alien_Vigilant::animations)
        .field("speed_r", &Alien_Vigilant::speed_r)
        .field("speed_w", &Alien_Vigilant::speed_w)
        .field("rb", &Alien_Vigilant::rb)
        .field("hitLayer", &Alien_Vigilant::hitLayer)
        .field("waypoint", &Alien_Vigilant::waypoint)
        .field("footsteps", &Alien_Vigilant::footsteps)
        .field("isGround", &Alien_Vigilant::isGround)
        .field("nv", &Alien_Vigilant::nv)
        .field("a", &Alien_Vigilant::a)
        .field("destPoint", &Alien_Vigilant::destPoint)
        .field("gm", &Alien_Vigilant::gm)
        .field("au", &Alien_Vigilant::au)
        .op("SetAnimation", &Alien_Vigilant::SetAnimation)
        .op("Land", &Alien_Vigilant::Land)
        .op("DestroyAlien", &Alien_Vigilant::DestroyAlien)
        .op("SetDestinationPoint", &Alien_Vigilant::SetDestinationPoint)
        .op("SetDestinationCheck", &Alien_Vigilant::SetDestinationCheck)
        .op("SetDestinationLastPoint", &Alien_Vigilant::SetDestinationLastPoint)
        .op("Follow", &Alien_Vigilant::Follow)
        .op("StopChase", &Alien_Vigilant::StopChase)
        .op("BackPatrol", &Alien_Vigilant::BackPatrol)
        .op("PlayFootStepAudio", &Alien_Vigilant::PlayFootStepAudio)
        .op("StandState", &Alien_Vigilant::StandState)
        .op("SetDifficulty", &Alien_Vigilant::SetDifficulty)
        .op("StartPatrolling", &Alien_Vigilant::StartPatrolling)
        .op("BackToIdle", &Alien_Vigilant::BackToIdle);
  }

 protected:
  void WhileChase(float d) override;
  void WhileAttack() override;
  void WhilePatrol() override;
  // Walking to a spot that is not its patrol point is an inspection.
  [[nodiscard]] AlienLook Look() const override;

 private:
  // The common guard of the three orders.
  [[nodiscard]] bool TakesOrders() const { return alive && !attack && !chase && !knees; }
  // Stands, then walks to destPoint 2 s later.
  void GoAfterStanding();
};

}  // namespace zarn
