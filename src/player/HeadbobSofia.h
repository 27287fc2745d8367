/*
 * Holds the references and turn flags that HeadbobStep takes each frame; the step changes the
 * flags in place, so they carry the turn from one frame to the next.
 */
#pragma once
// The camera walk animation of the girl of the house (see Headbob).
#include "platform/animation/Animation.h"
#include "platform/core/Core.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerSofia.h"

namespace zarn {

class HeadbobSofia : public Component {
 public:
  Ref<CharacterController> playerController;
  Ref<PlayerSofia> player;
  Ref<Animation> anim;
  bool block = false;

  void OnEnable() override;
  void OnUpdate() override;

  static void describe(Describe<HeadbobSofia>& d) {
    d.field("playerController", &HeadbobSofia::playerController)
        .field("player", &HeadbobSofia::player)
        .field("anim", &HeadbobSofia::anim)
        .field("block", &HeadbobSofia::block);
  }

 private:
  bool isMoving = false;
  // Exactly one of left and right is true: walkLeft is due first, and OnEnable restores that
  // order.
  bool left = true;
  bool right = false;
};

}  // namespace zarn
