#pragma once
// A scripted chaser (tag "Alien"): calls out, starts 2 s after it is
// created, runs at the player and kills with one blow within 3.5 units,
// then stands for good. Nothing damages it.
#include <vector>

#include "enemies/AlienBehaviour.h"
#include "platform/audio/AudioSource.h"

namespace zarn {

class Alien_00 : public AlienBehaviour {
 public:
  float speed = 0;                             // not read
  std::vector<AssetRef<AudioClip>> footsteps;  // at least 4 (set in the scene)
  std::vector<AssetRef<AudioClip>> sounds;     // 0 its call, 1 its attack
  // set by the code
  bool atc = false;      // it acts: from 2 s after creation until its blow
  Ref<AudioSource> au0;  // added at creation, for `sounds`
  Ref<AudioSource> au1;  // added at creation, for the footsteps

  void OnCreate() override;
  void OnUpdate() override;

  // Step events of the walking animation.
  void PlayFootStepAudio();

  Routine StartChasing(float sec);
  Routine BackToIdle(float sec);

  // Its own field list: no hit points, no patrol, no going down. The
  // shield is switched on by a trigger event.
  static void describe(Describe<Alien_00>& d) {
    d.field("speed", &Alien_00::speed)
        .field("alive", &Alien_00::alive)
        .field("footsteps", &Alien_00::footsteps)
        .field("sounds", &Alien_00::sounds)
        .field("speed_r", &Alien_00::speed_r)
        .field("speed_w", &Alien_00::speed_w)
        .field("animations", &Alien_00::animations)
        .field("shield", &Alien_00::shield)
        .field("atc", &Alien_00::atc)
        .field("idle", &Alien_00::idle)
        .field("chase", &Alien_00::chase)
        .field("attack", &Alien_00::attack)
        .field("nv", &Alien_00::nv)
        .field("a", &Alien_00::a)
        .field("au0", &Alien_00::au0)
        .field("au1", &Alien_00::au1)
        .field("player", &Alien_00::player)
        .op("SetAnimation", &Alien_00::SetAnimation)
        .op("FaceTarget", &Alien_00::FaceTarget)
        .op("PlayFootStepAudio", &Alien_00::PlayFootStepAudio)
        .op("StartChasing", &Alien_00::StartChasing)
        .op("BackToIdle", &Alien_00::BackToIdle);
  }

 protected:
  [[nodiscard]] AlienLook Look() const override;
};

}  // namespace zarn
