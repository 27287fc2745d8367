#include "state/GameManager.h"

#include "menus/StoredSettings.h"

namespace zarn {

ZARN_REGISTER(GameManager);

void GameManager::OnStart() {
  Application::SetTargetFrameRate(60);
  skippl = 1;
  // The device's language until the player chooses one; from then on the
  // player's choice, in every run.
  const int system = Application::systemLanguage() == SystemLanguage::Spanish ? 1 : 0;
  lang = settings::StartLanguage(system);
  langSaved = settings::LanguageChosen() ? 1 : 0;
  PlayerPrefs::SetInt(settings::key::kLang, lang);
  settings::ApplyStored();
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
