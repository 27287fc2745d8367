#include "state/SceneManagerGame.h"

namespace zarn {

ZARN_REGISTER(SceneManagerGame);

Ref<SceneManagerGame> SceneManagerGame::Instance;

void SceneManagerGame::OnCreate() {
  Instance = Ref<SceneManagerGame>(this);
}

void SceneManagerGame::OnStart() {
  SceneManager::LoadScene("MainMenu");
}

void SceneManagerGame::Load(std::string scene) {
  if (SceneManager::IsLoaded(scene) || SceneManager::IsLoading(scene)) return;
  SceneManager::LoadSceneAsync(scene);
}

void SceneManagerGame::DownloadScene(std::string scene) {
  if (!SceneManager::IsLoaded(scene)) return;
  SceneManager::UnloadSceneAsync(scene);
}

void SceneManagerGame::RestartGame() {
  Scene* active = SceneManager::GetActiveScene();
  if (!active) return;
  SceneManager::LoadScene(active->buildIndex());
}

void SceneManagerGame::EndingScene() {
  DownloadScene("Lab");
  // An unload is never finished within this call, so a loaded "Lab" would
  // always stop the ending here: wait for it to be gone, then go on.
  if (SceneManager::IsLoaded("Lab")) {
    StartRoutine(LoadEndingSceneAfterLab());
    return;
  }
  StartRoutine(LoadEndingScene(2));
}

Routine SceneManagerGame::LoadEndingSceneAfterLab() {
  while (SceneManager::IsLoaded("Lab")) co_await NextFrame{};
  StartRoutine(LoadEndingScene(2));
}

Routine SceneManagerGame::LoadEndingScene(float sec) {
  co_await Wait(sec);
  Load("Island2");
}

void SceneManagerGame::AddScene(std::string scene) {
  StartRoutine(LoadScene(std::move(scene)));
}

Routine SceneManagerGame::LoadScene(std::string scene) {
  co_await NextFrame{};
  Load(scene);
}

}  // namespace zarn
