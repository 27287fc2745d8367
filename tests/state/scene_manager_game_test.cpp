/*
 * Exercises loading, unloading, restarting and the ending through the scene loader, on a private
 * copy of the content in which the chapter scenes are tiny stubs. Requests finish over later
 * frames, so the tests step the engine and tell three states apart: not requested, loading and
 * loaded. Where a scene must arrive or leave exactly once, they count lines in the captured
 * transcript, since IsLoaded alone cannot show a second load.
 */
#include "platform/core/ContentDir.h"
#include "state/SceneManagerGame.h"

#include <algorithm>
#include <fstream>

#include "../GameFixture.h"
#include "platform/input/InputService.h"
#include "state/CustomLoadScene.h"
#include "state/PlayerManager.h"

namespace zarn::testing {
namespace {

// The built-in content plus one-object stubs of the chapter scenes.
std::filesystem::path ContentWithChapters() {
  // A static local, so the copy is made once per process and shared by its tests; the process id
  // keeps test processes running side by side out of each other's directories.
  static const std::filesystem::path dir = [] {
    auto d =
        std::filesystem::temp_directory_path() / ("zarn-chapters-" + std::to_string(::getpid()));
    // A directory left by an earlier process with the same id would make the copy fail on files
    // that already exist.
    std::filesystem::remove_all(d);
    std::filesystem::copy(ZARN_CONTENT_DIR, d, std::filesystem::copy_options::recursive);
    // Opening the stream truncates, so a stub replaces a copied scene of the same name.
    for (const char* n : {"Island", "Lab", "Island2", "Orfanato", "House", "Undeground"})
      std::ofstream(d / "scenes" / (std::string(n) + ".json"))
          << R"({"objects": [{"name": ")" << n << R"(Root"}]})";
    return d;
  }();
  return dir;
}

class SceneLoading : public GameFixture {
 protected:
  // The content directory must be in the config before the engine is built, so this does not call
  // the base set-up. It steps one frame only, which leaves the title scene still to come.
  void SetUp() override {
    EngineConfig c = BaseConfig("en_US", Name());
    c.contentDir = ContentWithChapters();
    engine = std::make_unique<Engine>(c);
    engine->Step(kFrame);
    Mark();
  }
  // Matches part of a line, so "scene unloaded" without a name counts the unloading of any scene.
  [[nodiscard]] int Count(const std::string& line) const {
    return static_cast<int>(
        std::count_if(capture.lines().begin(), capture.lines().end(),
                      [&](const std::string& l) { return l.find(line) != std::string::npos; }));
  }
  // As a member it exists before SetUp builds the engine, so lines from the start-up are captured
  // too.
  Transcript::Capture capture;
};

TEST_F(SceneLoading, TheTitleSceneIsAddedAtTheNextFrame) {
  EXPECT_FALSE(SceneManager::IsLoaded("MainMenu"));
  engine->Step(kFrame);
  EXPECT_TRUE(SceneManager::IsLoaded("MainMenu"));
  EXPECT_EQ(SceneManagerGame::Instance.get(), &loader());
}

TEST_F(SceneLoading, LoadRunsInTheBackground) {
  loader().Load("Lab");
  engine->Step(kFrame);
  EXPECT_FALSE(SceneManager::IsLoaded("Lab"));
  RunTo(0.5);
  EXPECT_TRUE(SceneManager::IsLoaded("Lab"));
}

// A scene still on its way in counts as loaded: a second request, in the
// same frame or a later one, never loads it twice.
TEST_F(SceneLoading, RepeatedLoadsAddTheSceneOnce) {
  loader().Load("Lab");
  loader().Load("Lab");
  engine->Step(kFrame);
  loader().Load("Lab");
  RunTo(0.5);
  loader().Load("Lab");
  RunTo(1);
  EXPECT_EQ(Count("scene loaded: Lab"), 1);
  EXPECT_EQ(SceneManager::GetSceneByName("Lab")->GetRootGameObjects().size(), 1u);
}

TEST_F(SceneLoading, DownloadSceneOfAMissingSceneDoesNothing) {
  loader().DownloadScene("Lab");
  RunTo(0.5);
  EXPECT_EQ(Count("scene unloaded"), 0);
  // Also while it is still loading: it is not loaded yet.
  loader().Load("Lab");
  // The request is dropped, not kept for later: the scene is still there at 1 s.
  loader().DownloadScene("Lab");
  RunTo(1);
  EXPECT_TRUE(SceneManager::IsLoaded("Lab"));
}

TEST_F(SceneLoading, DownloadSceneRemovesALoadedScene) {
  loader().Load("Orfanato");
  RunTo(0.5);
  loader().DownloadScene("Orfanato");
  RunTo(1);
  EXPECT_FALSE(SceneManager::IsLoaded("Orfanato"));
  EXPECT_EQ(Count("scene unloaded: Orfanato"), 1);
}

TEST_F(SceneLoading, RestartGameBringsBackAFreshBaseAndTheTitle) {
  loader().Load("Lab");
  loader().Load("House");
  RunTo(0.5);
  // Moves the state away from its starting values, so that the checks after the restart can tell a
  // fresh object from the old one.
  game().SetLang(1);
  game().ATC_Towers(0, true);
  game().lifes = 3;
  // The id is copied because the restart replaces the object; a reference to it could not be used
  // afterwards.
  const ObjectId oldGM = GM().id();
  loader().RestartGame();
  RunTo(1);
  EXPECT_FALSE(SceneManager::IsLoaded("Lab"));
  EXPECT_FALSE(SceneManager::IsLoaded("House"));
  EXPECT_TRUE(SceneManager::IsLoaded("MainMenu"));
  EXPECT_FALSE(GM().id() == oldGM);
  EXPECT_EQ(game().lang, 0);  // the system language again
  EXPECT_EQ(game().atc_towers, std::vector<bool>(4, false));
  EXPECT_EQ(game().lifes, 0);
  EXPECT_EQ(game().skippl, 1);
  EXPECT_EQ(PlayerManager::instance.get(), GM().GetComponent<PlayerManager>());
}

TEST_F(SceneLoading, RestartEndsThePendingRoutinesOfTheOldGM) {
  subtitles().SetSubtitle(21, 2, 5);
  loader().RestartGame();
  RunTo(3);
  EXPECT_EQ(subtitles().subtitle->text(), "");
}

TEST_F(SceneLoading, EndingSceneWithoutTheLabLoadsIsland2TwoSecondsLater) {
  loader().EndingScene();
  RunTo(1.9);
  EXPECT_FALSE(SceneManager::IsLoaded("Island2"));
  EXPECT_FALSE(SceneManager::IsLoading("Island2"));
  RunTo(2.0);
  EXPECT_TRUE(SceneManager::IsLoading("Island2"));
  RunTo(2.5);
  EXPECT_TRUE(SceneManager::IsLoaded("Island2"));
}

// The unload is still running when the ending asks for it, so the lab
// still reports itself loaded then: the ending waits for it to be gone and
// loads "Island2" 2 s after that, never while the lab is still there.
TEST_F(SceneLoading, EndingSceneWithTheLabGoesOnOnceTheLabIsGone) {
  loader().Load("Lab");
  RunTo(0.5);
  loader().EndingScene();
  EXPECT_TRUE(SceneManager::IsLoaded("Lab"));
  double gone = -1;
  // The limit of 6 s ends the loop even if the island never comes.
  while (Now() < 6) {
    engine->Step(kFrame);
    if (gone < 0 && !SceneManager::IsLoaded("Lab")) gone = Now();
    if (SceneManager::IsLoading("Island2") || SceneManager::IsLoaded("Island2")) break;
    // Reached only in frames where the island is neither loading nor loaded. With frames of 1/60 s
    // the bound is about 1.992 s: 119 frames after the lab went (1.983 s) waiting is still right,
    // at 120 frames (2 s) it fails.
    EXPECT_TRUE(gone < 0 || Now() - gone < 2 - kFrame / 2) << "at " << Now();
  }
  // If the lab never went, gone is still -1 and the difference below would mean nothing.
  ASSERT_GT(gone, 0);
  EXPECT_NEAR(Now() - gone, 2, 2 * kFrame);
  RunTo(Now() + 0.5);
  EXPECT_TRUE(SceneManager::IsLoaded("Island2"));
  EXPECT_FALSE(SceneManager::IsLoaded("Lab"));
  EXPECT_EQ(Count("scene loaded: Island2"), 1);
}

// Asked twice while the lab is leaving, the ending still adds the island once.
TEST_F(SceneLoading, EndingSceneTwiceAddsIsland2Once) {
  loader().Load("Lab");
  RunTo(0.5);
  loader().EndingScene();
  engine->Step(kFrame);
  loader().EndingScene();
  RunTo(4);
  EXPECT_TRUE(SceneManager::IsLoaded("Island2"));
  EXPECT_EQ(Count("scene loaded: Island2"), 1);
}

TEST_F(SceneLoading, AddSceneLoadsAfterOneFrame) {
  loader().AddScene("Orfanato");
  // The call itself starts nothing; loading begins within the next step.
  EXPECT_FALSE(SceneManager::IsLoading("Orfanato"));
  engine->Step(kFrame);
  EXPECT_TRUE(SceneManager::IsLoading("Orfanato"));
  RunTo(0.5);
  EXPECT_TRUE(SceneManager::IsLoaded("Orfanato"));
}

TEST_F(SceneLoading, TheDeveloperKeysAddTheirScenes) {
  GM().AddComponent<CustomLoadScene>();
  // The component needs a frame to start before a key is tapped.
  engine->Step(kFrame);
  ScriptedInput& in = engine->service<InputService>()->scripted();
  in.Tap(*ParseControl("9"));
  RunTo(0.5);
  EXPECT_TRUE(SceneManager::IsLoaded("Orfanato"));
  EXPECT_FALSE(SceneManager::IsLoaded("House"));
  in.Tap(*ParseControl("8"));
  // Orfanato is already in from the first tap, so this one must add nothing.
  in.Tap(*ParseControl("9"));
  RunTo(1);
  EXPECT_TRUE(SceneManager::IsLoaded("House"));
  EXPECT_EQ(Count("scene loaded: Orfanato"), 1);
}

}  // namespace
}  // namespace zarn::testing
