#pragma once
// What both abductions share (Abduction, AbductionEnd): the player loses
// control and rises at a constant speed, moved directly, until the saucer's
// trigger volume takes them in. Not placed in scenes by itself.
#include "platform/core/Core.h"
#include "platform/physics/Collider.h"

namespace zarn {

class AbductionLift : public Component {
 public:
  float speed = 0;  // lifting speed, units per second (set in the scene)
  int id = 0;       // story step after the abduction: 0, 1 or 2 (set in the scene)
  // set by the code
  bool kidnaping = false;  // the player is being lifted
  bool abducted = false;   // the player has arrived; the arrival happens once
  ObjectRef player;        // the player's transform, from PlayerManager at creation
  ObjectRef gm;            // the object tagged "GM"
  ObjectRef sm;            // the object tagged "SME"

  // The lift starts; the pause menu can no longer open.
  Routine AbductPlayer(float sec);
  Routine Fade(float sec, bool val, float time);
  // The player's mover off, its capsule collider on, the abduction song.
  Routine DisableControllerPlayer(float sec, bool val);
  // The director's ambient sound (its objects[12]) stops.
  Routine DelaySoundAmbient(float sec);
  // The next story object, by id.
  Routine SpawnSpaceShip(float sec);
  // The player to respawn point 7, then the island director continues.
  Routine TeleportPlayer(float sec);
  // Removes the abduction object.
  Routine DestroyZarn(float sec);

  void OnCreate() override;
  void OnUpdate() override;

  static void describe(Describe<AbductionLift>& d) {
    d.field("speed", &AbductionLift::speed)
        .field("id", &AbductionLift::id)
        .field("kidnaping", &AbductionLift::kidnaping)
        .field("abducted", &AbductionLift::abducted)
        .field("player", &AbductionLift::player)
        .field("gm", &AbductionLift::gm)
        .field("sm", &AbductionLift::sm)
        .op("AbductPlayer", &AbductionLift::AbductPlayer)
        .op("Fade", &AbductionLift::Fade)
        .op("DisableControllerPlayer", &AbductionLift::DisableControllerPlayer)
        .op("DelaySoundAmbient", &AbductionLift::DelaySoundAmbient)
        .op("SpawnSpaceShip", &AbductionLift::SpawnSpaceShip)
        .op("TeleportPlayer", &AbductionLift::TeleportPlayer)
        .op("DestroyZarn", &AbductionLift::DestroyZarn);
  }

 protected:
  // How long after the lift begins the player's mover goes off.
  [[nodiscard]] virtual float ControllerDelay() const { return 3; }
  // A collider of the player's, the first time: true once, on arrival.
  [[nodiscard]] bool Arrives(const Collider& other);
  template <class T>
  [[nodiscard]] T* OnGM() const {
    return gm ? gm->GetComponent<T>() : nullptr;
  }
};

}  // namespace zarn
