#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(GameManager);

void GameManager::OnStart() {
  Application::SetTargetFrameRate(60);
  skippl = 1;
  // Every run starts from the device language; the stored key is never read back.
  lang = Application::systemLanguage() == SystemLanguage::Spanish ? 1 : 0;
  PlayerPrefs::SetInt("lang", lang);
}

void GameManager::ATC_Towers(int i, bool val) {
  at(atc_towers, i, "atc_towers") = val;
}

void GameManager::ATC_Riddlers(int i, bool val) {
  at(atc_riddlers, i, "atc_riddlers") = val;
}

void GameManager::SetLang(int id) {
  lang = id;
}

void GameManager::SetChapter(int id) {
  lang = id;
}

GameManager* FindGameManager() {
  return FindWithTag<GameManager>("GM");
}

GameManager* FindGameManager(ObjectRef gm) {
  return gm ? gm->GetComponent<GameManager>() : FindGameManager();
}

}  // namespace zarn
