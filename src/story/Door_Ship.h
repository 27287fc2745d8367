#pragma once
// The spaceship's door: it opens with its sound when the player walks into
// its trigger volume.
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider.h"

namespace zarn {

class Door_Ship : public Component {
 public:
  Ref<Animator> a;      // the door's animator: "door_nave"
  Ref<AudioSource> au;  // the door's emitter

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;

  static void describe(Describe<Door_Ship>& d) {
    d.field("a", &Door_Ship::a).field("au", &Door_Ship::au);
  }
};

}  // namespace zarn
