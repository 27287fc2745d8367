#pragma once
// The walk animation of the camera holder: while the player walks on the
// ground, alive and unblocked, it plays "walkLeft" and "walkRight" in turn.
#include "platform/animation/Animation.h"
#include "platform/core/Core.h"
#include "platform/physics/CharacterController.h"
#include "player/Player.h"

namespace zarn {

class Headbob : public Component {
 public:
  Ref<CharacterController> playerController;
  Ref<Player> player;
  Ref<Animation> anim;
  bool block = false;

  void OnEnable() override;
  void OnUpdate() override;

  static void describe(Describe<Headbob>& d) {
    d.field("playerController", &Headbob::playerController)
        .field("player", &Headbob::player)
        .field("anim", &Headbob::anim)
        .field("block", &Headbob::block)
        .field("isMoving", &Headbob::isMoving)
        .field("left", &Headbob::left)
        .field("right", &Headbob::right);
  }

 private:
  bool isMoving = false;
  bool left = true;
  bool right = false;
};

// The step shared with the girl's version: `alive` is the only thing
// that differs between the two player kinds.
void HeadbobStep(Animation* anim, const CharacterController* mover, bool alive, bool block,
                 bool& isMoving, bool& left, bool& right);

}  // namespace zarn
