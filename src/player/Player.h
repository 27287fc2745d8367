#pragma once
// The player's state, on the object tagged "Player": health and the death
// dispatch by chapter family, the flags enemies, weapons and scripts read
// and write, the run and crouch toggles of the on-screen buttons, the
// video-camera view toggle and the noise loop (sound emitter 1).
#include "audio/Emitters.h"
#include "platform/core/Core.h"
#include "platform/physics/CharacterController.h"
#include "player/FirstPersonController.h"

namespace zarn {

class Player : public Component {
 public:
  int hp = 100;
  int id = 0;  // 0 island, 1 house, 2 laboratory
  bool alive = true;
  bool lockWeapon = false;
  bool hide = false;
  bool crouch = false;
  bool atc_Crouch = false;
  bool runing = false;
  Emitters au;  // every emitter of the player, taken when first enabled; 1 the noise loop
  Ref<CharacterController> character;
  Ref<FirstPersonController> fpc;
  ObjectRef gm;
  ObjectRef camera;     // the video-camera view
  ObjectRef datecam;    // its date display
  ObjectRef camcanvas;  // its on-screen canvas
  ObjectRef camara;     // the object with the VideoCamera

  void OnStart() override;

  void TakeDamage(int dmg);
  void SetAlive(bool val) { alive = val; }
  void Crouch();
  void Setrun();
  void PlaySound(int i);
  void SetCamera();
  void CloseCameraDoor();
  void PlayNoiseSound();
  void StopNoiseSound();

  static void describe(Describe<Player>& d) {
    d.field("hp", &Player::hp)
        .field("id", &Player::id)
        .field("alive", &Player::alive)
        .field("lockWeapon", &Player::lockWeapon)
        .field("hide", &Player::hide)
        .field("crouch", &Player::crouch)
        .field("atc_Crouch", &Player::atc_Crouch)
        .field("runing", &Player::runing)
        .field("au", &Player::au)
        .field("character", &Player::character)
        .field("fpc", &Player::fpc)
        .field("gm", &Player::gm)
        .field("camera", &Player::camera)
        .field("datecam", &Player::datecam)
        .field("camcanvas", &Player::camcanvas)
        .field("camara", &Player::camara)
        .op("TakeDamage", &Player::TakeDamage)
        .op("SetAlive", &Player::SetAlive)
        .op("Crouch", &Player::Crouch)
        .op("Setrun", &Player::Setrun)
        .op("PlaySound", &Player::PlaySound)
        .op("SetCamera", &Player::SetCamera)
        .op("CloseCameraDoor", &Player::CloseCameraDoor)
        .op("PlayNoiseSound", &Player::PlayNoiseSound)
        .op("StopNoiseSound", &Player::StopNoiseSound);
  }
};

}  // namespace zarn
