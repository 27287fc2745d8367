#pragma once
// The rocket launcher of weapon slot 2: fires a straight-flying missile
// toward what the view aims at, then stays blocked for 3 s.
#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Layers.h"

namespace zarn {

class Rocket_Launcher : public Component {
 public:
  ObjectRef missil;    // missile template (set in the scene)
  ObjectRef posSpawn;  // launch point: position and rotation of new missiles (set in the scene)
  ObjectRef camera;    // origin and direction of the aiming ray (set in the scene)
  std::uint32_t hitLayer = Layers::kDefaultMask;  // layers of the aiming ray
  // set by the code
  ObjectRef player;     // the object carrying the player's state (Player)
  bool block = false;   // cannot fire: just fired, or not raised yet; WeaponControl clears it
  ObjectRef target;     // what the aiming ray hit last
  ObjectRef ms;         // the missile launched last
  Ref<AudioSource> au;  // its own emitter (launch sound)

  void OnStart() override;
  // Fires while the button is held or the right trigger fully pulled.
  void OnUpdate() override;

  // 3 s after a launch: ready again.
  Routine DelayShot();

  static void describe(Describe<Rocket_Launcher>& d) {
    d.field("missil", &Rocket_Launcher::missil)
        .field("posSpawn", &Rocket_Launcher::posSpawn)
        .field("camera", &Rocket_Launcher::camera)
        .field("hitLayer", &Rocket_Launcher::hitLayer)
        .field("player", &Rocket_Launcher::player)
        .field("block", &Rocket_Launcher::block)
        .field("target", &Rocket_Launcher::target)
        .field("ms", &Rocket_Launcher::ms)
        .field("au", &Rocket_Launcher::au)
        .op("DelayShot", &Rocket_Launcher::DelayShot);
  }

 private:
  void Fire();
};

}  // namespace zarn
