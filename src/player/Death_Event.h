#pragma once
// The island chapters' death handler, on "GM". For now it keeps the
// respawn points and moves the player between them; the death sequence
// comes with the player.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Death_Event : public Component {
 public:
  std::vector<ObjectRef> positions;  // respawn and teleport points, by index
  ObjectRef respawnPos;              // the current respawn point
  int dCount = 0;                    // deaths so far in this scene
  ObjectRef gm;
  ObjectRef sm;
  ObjectRef player;

  void SetRespawnPosition(int i);
  // Moves the player at once to the position and rotation of point i.
  void TeleportPlayer(int i);
  void SetPlayer(ObjectRef pl);

  static void describe(Describe<Death_Event>& d) {
    d.field("positions", &Death_Event::positions)
        .field("respawnPos", &Death_Event::respawnPos)
        .field("dCount", &Death_Event::dCount)
        .field("gm", &Death_Event::gm)
        .field("sm", &Death_Event::sm)
        .field("player", &Death_Event::player)
        .op("SetRespawnPosition", &Death_Event::SetRespawnPosition)
        .op("TeleportPlayer", &Death_Event::TeleportPlayer)
        .op("SetPlayer", &Death_Event::SetPlayer);
  }
};

}  // namespace zarn
