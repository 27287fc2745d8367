#pragma once
// The house chapter's scene director, on the object tagged "SME" of the
// house scenes. It holds the house's event flags, story objects, respawn
// points, ceiling lamps and the batteries the player carries; interactive
// objects and trigger events read and write them. `HouseDirector` holds
// what it shares with the second house scene's `SEM3`.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class HouseDirector : public Component {
 public:
  std::vector<ObjectRef> lights_house;  // the house's lights; not used
  std::vector<ObjectRef> lamps_house;   // the house's lamps; not used
  std::vector<ObjectRef> objects;       // story objects, by index; set in the scene
  std::vector<bool> events = std::vector<bool>(4, false);  // house event flags
  std::vector<ObjectRef> positions;                        // not used
  std::vector<ObjectRef> positionsRes;  // respawn points of SetRespawnPosition; set in the scene
  ObjectRef player;                     // the player; the chapter start-up sets it
  int pilas = 0;                        // batteries collected
  std::vector<ObjectRef> lampCeiling;   // ceiling lamps with a SetMaterial each; set in the scene
  // set by the code
  ObjectRef respawnPos;  // the chosen respawn point

  void FirstEvent();
  void SetLampsCeiling(int i);
  void SetRespawnPosition(int i);
  void SetPlayerPosition();
  void SpawnAliensPark();
  // The way out of the house into the woods, for the scene's animations:
  // control goes, the screen goes black, and behind it the woods come in
  // and the house goes.
  void GoToWoods();

  static void describe(Describe<HouseDirector>& d) {
    d.field("lights_house", &HouseDirector::lights_house)
        .field("lamps_house", &HouseDirector::lamps_house)
        .field("objects", &HouseDirector::objects)
        .field("events", &HouseDirector::events)
        .field("positions", &HouseDirector::positions)
        .field("positionsRes", &HouseDirector::positionsRes)
        .field("player", &HouseDirector::player)
        .field("pilas", &HouseDirector::pilas)
        .field("lampCeiling", &HouseDirector::lampCeiling)
        .field("respawnPos", &HouseDirector::respawnPos)
        .op("FirstEvent", &HouseDirector::FirstEvent)
        .op("SetLampsCeiling", &HouseDirector::SetLampsCeiling)
        .op("SetRespawnPosition", &HouseDirector::SetRespawnPosition)
        .op("SetPlayerPosition", &HouseDirector::SetPlayerPosition)
        .op("SpawnAliensPark", &HouseDirector::SpawnAliensPark)
        .op("GoToWoods", &HouseDirector::GoToWoods);
  }

 private:
  Routine ChangeToWoods(float sec);
};

class SEM2 : public HouseDirector {
 public:
  static void describe(Describe<SEM2>& d) { d.base<HouseDirector>(); }
};

}  // namespace zarn
