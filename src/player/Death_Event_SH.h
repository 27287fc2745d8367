#pragma once
// The house death handler, on "GM". A stand-in until the enemies
// arrive: it keeps the respawn points and moves the player between them,
// and a death is only logged.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Death_Event_SH : public Component {
 public:
  std::vector<ObjectRef> positions;  // respawn and teleport points, by index
  ObjectRef respawnPos;
  int dCount = 0;
  ObjectRef gm;
  ObjectRef sm;
  ObjectRef player;
  int deathCalls = 0;  // how often a death was asked for

  void OnStart() override;
  void Death_Events();
  void SetRespawnPosition(int i);
  void TeleportPlayer(int i);
  void SetPlayer(ObjectRef pl) { player = pl; }
  void SaveSceneManager();

  static void describe(Describe<Death_Event_SH>& d) {
    d.field("positions", &Death_Event_SH::positions)
        .field("respawnPos", &Death_Event_SH::respawnPos)
        .field("dCount", &Death_Event_SH::dCount)
        .field("gm", &Death_Event_SH::gm)
        .field("sm", &Death_Event_SH::sm)
        .field("player", &Death_Event_SH::player)
        .field("deathCalls", &Death_Event_SH::deathCalls)
        .op("Death_Events", &Death_Event_SH::Death_Events)
        .op("SetRespawnPosition", &Death_Event_SH::SetRespawnPosition)
        .op("TeleportPlayer", &Death_Event_SH::TeleportPlayer)
        .op("SetPlayer", &Death_Event_SH::SetPlayer);
  }
};

}  // namespace zarn
