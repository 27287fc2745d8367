#pragma once
// The island chapters' death handler, on "GM". It keeps the respawn points
// and moves the player between them; the death sequence itself lands with
// the enemies: until then a death is logged and nothing else happens.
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
  int deathCalls = 0;  // how often a death was asked for

  void Death_Events();
  void SetRespawnPosition(int i);
  // Moves the player at once to the position and rotation of point i.
  void TeleportPlayer(int i);
  void SetPlayer(ObjectRef pl);
  // Finds the island's director and the player again after the scene was added.
  void SaveSceneManager();

  static void describe(Describe<Death_Event>& d) {
    d.field("positions", &Death_Event::positions)
        .field("respawnPos", &Death_Event::respawnPos)
        .field("dCount", &Death_Event::dCount)
        .field("gm", &Death_Event::gm)
        .field("sm", &Death_Event::sm)
        .field("player", &Death_Event::player)
        .field("deathCalls", &Death_Event::deathCalls)
        .op("Death_Events", &Death_Event::Death_Events)
        .op("SetRespawnPosition", &Death_Event::SetRespawnPosition)
        .op("TeleportPlayer", &Death_Event::TeleportPlayer)
        .op("SetPlayer", &Death_Event::SetPlayer)
        .op("SaveSceneManager", &Death_Event::SaveSceneManager);
  }
};

// The shared part of the three handlers: point i of `positions` given to the player.
void TeleportTo(const std::vector<ObjectRef>& positions, int i, ObjectRef player);

}  // namespace zarn
