#pragma once
// The one game-state record of a running game, on the object tagged "GM".
// Other components read and write its fields directly.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class GameManager : public Component {
 public:
  // Island progress: entry i turns true once tower i (0 to 3) is switched on.
  std::vector<bool> atc_towers = std::vector<bool>(4, false);
  // Riddle flags; only entry 0 (the panel riddle) is used.
  std::vector<bool> atc_riddlers = std::vector<bool>(1, false);
  int lang = 0;                    // 0 English, 1 Spanish
  int skippl = 0;                  // 1: starting the island asks whether to skip the prologue
  std::vector<ObjectRef> objects;  // objects several chapters switch, by index
  bool skipp = false;              // the answer to that question: true = skip
  ObjectRef dr;                    // object of the camera's wobble filter
  int chapter = 0;                 // 0 island, 1 house, 2 laboratory
  int difficulty = 0;              // 0, 1 or 2
  int lifes = 0;                   // extra lives from the rewarded ad
  int langSaved = 0;               // 1 when the run took the player's stored language

  void OnStart() override;

  void ATC_Towers(int i, bool val);
  void ATC_Riddlers(int i, bool val);
  void SetLang(int id);
  // No code calls it; a scene control may. It stores into `lang`, as the
  // game always did, and the title menu writes `chapter` itself.
  void SetChapter(int id);

  static void describe(Describe<GameManager>& d) {
    d.field("atc_towers", &GameManager::atc_towers)
        .field("atc_riddlers", &GameManager::atc_riddlers)
        .field("lang", &GameManager::lang)
        .field("skippl", &GameManager::skippl)
        .field("objects", &GameManager::objects)
        .field("skipp", &GameManager::skipp)
        .field("dr", &GameManager::dr)
        .field("chapter", &GameManager::chapter)
        .field("difficulty", &GameManager::difficulty)
        .field("lifes", &GameManager::lifes)
        .field("langSaved", &GameManager::langSaved)
        .op("ATC_Towers", &GameManager::ATC_Towers)
        .op("ATC_Riddlers", &GameManager::ATC_Riddlers)
        .op("SetLang", &GameManager::SetLang)
        .op("SetChapter", &GameManager::SetChapter);
  }
};

// The GameManager on the object tagged "GM", or null.
[[nodiscard]] GameManager* FindGameManager();
// The GameManager on `gm`, or on "GM" when `gm` is none; null without one.
[[nodiscard]] GameManager* FindGameManager(ObjectRef gm);

}  // namespace zarn
