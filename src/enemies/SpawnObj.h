#pragma once
// The spawner on "GM" and on the directors' "SME" objects: creates enemies,
// saucers and scene pieces from its own templates at its own spawn points,
// always a little later through a timed routine.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class SpawnObj : public Component {
 public:
  std::vector<ObjectRef> templates;  // what it can create, by index (set in the scene)
  std::vector<ObjectRef> positions;  // spawn points, by index (set in the scene)
  // set by the code
  ObjectRef go;      // the copy created last
  ObjectRef player;  // the object tagged "Player", found by the saucer operations

  // templates[i] at spawn point d, after sec.
  void Spawn(int i, int d, float sec);
  // templates[i] at spawn point 1, after sec.
  void Stalker(int i, float sec);
  // templates[i] at (150, 90, the player's height now), after sec.
  void SpawnZarn(int i, float sec);
  // templates[i] 90 up, over where the player is now, after sec.
  void SpawnZarnOnPlayer(int i, float sec);

  Routine InvokeTemplate(int template_id, int pos, float sec);
  Routine InvokeZarn(int template_id, Vec3 temp, float sec);

  static void describe(Describe<SpawnObj>& d) {
    d.field("templates", &SpawnObj::templates)
        .field("positions", &SpawnObj::positions)
        .field("go", &SpawnObj::go)
        .field("player", &SpawnObj::player)
        .op("Spawn", &SpawnObj::Spawn)
        .op("Stalker", &SpawnObj::Stalker)
        .op("SpawnZarn", &SpawnObj::SpawnZarn)
        .op("SpawnZarnOnPlayer", &SpawnObj::SpawnZarnOnPlayer)
        .op("InvokeTemplate", &SpawnObj::InvokeTemplate)
        .op("InvokeZarn", &SpawnObj::InvokeZarn);
  }
};

}  // namespace zarn
