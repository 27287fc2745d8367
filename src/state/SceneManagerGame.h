#pragma once
// Adds and removes the content scenes on top of the persistent base scene,
// restarts the game and runs the laboratory's ending transition.
#include <string>

#include "platform/core/Core.h"

namespace zarn {

class SceneManagerGame : public Component {
 public:
  static Ref<SceneManagerGame> Instance;  // the last created loader

  void OnCreate() override;
  void OnStart() override;

  // Background additive load, unless the scene is loaded or already on its
  // way in: a scene still loading counts as loaded, so two quick requests
  // never load it twice.
  void Load(std::string scene);
  // Background unload of a loaded scene; anything else is ignored.
  void DownloadScene(std::string scene);
  // Reloads the active scene (always the base scene) by its build index,
  // which discards every added scene and recreates "GM".
  void RestartGame();
  // Removes "Lab" and loads "Island2" 2 s after the laboratory is gone.
  void EndingScene();
  Routine LoadEndingScene(float sec);
  // Kept for scene controls: loads the scene after one frame, as the old
  // loading routine did (the engine has no held-back activation to gate).
  void AddScene(std::string scene);
  Routine LoadScene(std::string scene);

  static void describe(Describe<SceneManagerGame>& d) {
    d.op("Load", &SceneManagerGame::Load)
        .op("DownloadScene", &SceneManagerGame::DownloadScene)
        .op("RestartGame", &SceneManagerGame::RestartGame)
        .op("EndingScene", &SceneManagerGame::EndingScene)
        .op("LoadEndingScene", &SceneManagerGame::LoadEndingScene)
        .op("AddScene", &SceneManagerGame::AddScene)
        .op("LoadScene", &SceneManagerGame::LoadScene);
  }

 private:
  Routine LoadEndingSceneAfterLab();
};

}  // namespace zarn
