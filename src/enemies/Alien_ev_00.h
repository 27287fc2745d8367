#pragma once
// A scripted executioner: when the player first comes within 10 units it
// fires one volley and, 3 s later, kills the player whatever the volley did.
#include "enemies/AlienBehaviour.h"

namespace zarn {

class Alien_ev_00 : public AlienBehaviour {
 public:
  // set by the code
  bool shoot = false;  // the volley is fired
  bool used = false;   // the kill is done

  void OnUpdate() override;

  // 3 s after the volley: the island death handler, once, if the player is alive.
  Routine KillPlayer();

  static void describe(Describe<Alien_ev_00>& d) {
    d.field("pos_pp", &Alien_ev_00::pos_pp)
        .field("templates", &Alien_ev_00::templates)
        .field("player", &Alien_ev_00::player)
        .field("shoot", &Alien_ev_00::shoot)
        .field("used", &Alien_ev_00::used)
        .op("Shoot", &Alien_ev_00::Shoot)
        .op("KillPlayer", &Alien_ev_00::KillPlayer);
  }
};

}  // namespace zarn
