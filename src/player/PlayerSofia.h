/*
 * Keeps health and flags as plain public fields, which describe lists by name beside the methods
 * that act on them. OnStart must run before the noise methods have an emitter to use.
 */
#pragma once
// The state of the girl character: her own crouch (the mover's height) and
// damage that only lowers health.
#include "audio/Emitters.h"
#include "platform/core/Core.h"
#include "platform/physics/CharacterController.h"
#include "player/FirstPersonController.h"

namespace zarn {

class PlayerSofia : public Component {
 public:
  bool alive = true;
  bool lockWeapon = false;
  bool hide = false;
  // Crouch picks its branch from this flag, so writing it directly leaves height and speed alone
  // but reverses what the next call does.
  bool crouch = false;
  int hp = 100;
  // Used by position, with the noise loop at index 1, so the order matters.
  Emitters au;
  Ref<CharacterController> character;
  Ref<FirstPersonController> fpc;

  void OnStart() override;

  void Crouch();
  void SetAlive(bool val) { alive = val; }
  void TakeDamage(int dmg) { hp -= dmg; }
  void PlayNoiseSound();
  void StopNoiseSound();

  static void describe(Describe<PlayerSofia>& d) {
    d.field("alive", &PlayerSofia::alive)
        .field("lockWeapon", &PlayerSofia::lockWeapon)
        .field("hide", &PlayerSofia::hide)
        .field("crouch", &PlayerSofia::crouch)
        .field("hp", &PlayerSofia::hp)
        .field("au", &PlayerSofia::au)
        .field("character", &PlayerSofia::character)
        .field("fpc", &PlayerSofia::fpc)
        .op("Crouch", &PlayerSofia::Crouch)
        .op("SetAlive", &PlayerSofia::SetAlive)
        .op("TakeDamage", &PlayerSofia::TakeDamage)
        .op("PlayNoiseSound", &PlayerSofia::PlayNoiseSound)
        .op("StopNoiseSound", &PlayerSofia::StopNoiseSound);
  }
};

}  // namespace zarn
