/*
 * Drives one engine per test, frame by frame, and measures time against a movable mark. SetUp
 * calls Start, which builds a configuration with BaseConfig, creates the engine, steps it once and
 * sets the mark. RunTo and Now then count seconds from that mark, so a test calls Mark at an event
 * and states later times relative to it.
 */
#pragma once
// The real base scene in a headless engine, stepped at 60 frames per second,
// with a fresh preference store for every test.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "hud/Notifications.h"
#include "hud/Subtitles.h"
#include "hud/UI.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Core.h"
#include "state/Fade.h"
#include "state/GameManager.h"
#include "state/SceneManagerGame.h"

namespace zarn::testing {

inline constexpr double kFrame = 1.0 / 60;

inline EngineConfig BaseConfig(const std::string& language, const std::string& name) {
  EngineConfig c;
  c.contentDir = ZARN_CONTENT_DIR;
  c.dataDir = std::filesystem::temp_directory_path() /
              ("zarn-game-" + name + "-" + std::to_string(::getpid()));
  // The path depends only on test name and process id, so a second Start in one test gets the same
  // directory, emptied again.
  std::filesystem::remove_all(c.dataDir);
  c.language = language;
  return c;
}

class BaseGame : public ::testing::Test {
 protected:
  void SetUp() override { Start("en_US"); }

  void Start(const std::string& language) {
    // The old engine must be gone before BaseConfig deletes the data directory and a new engine
    // opens it.
    engine.reset();
    engine = std::make_unique<Engine>(BaseConfig(language, Name()));
    engine->Step(kFrame);  // starts: language chosen, "MainMenu" requested
    mark = engine->time().time;
  }

  static std::string Name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string n = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would split the data directory's name
    // into nested paths.
    for (char& ch : n)
      if (ch == '/') ch = '_';
    return n;
  }

  // Steps until `t` seconds have passed since the last Mark().
  void RunTo(double t) {
    while (engine->time().time - mark < t - kFrame / 2) engine->Step(kFrame);
  }
  void Mark() { mark = engine->time().time; }
  [[nodiscard]] double Now() const { return engine->time().time - mark; }

  // Looked up afresh on each call, so the accessors below hold no reference across a scene change.
  [[nodiscard]] SceneObject& GM() const { return *FindWithTag("GM"); }
  template <class T>
  [[nodiscard]] T& OnGM() const {
    T* t = GM().GetComponent<T>();
    EXPECT_NE(t, nullptr);
    return *t;
  }
  [[nodiscard]] GameManager& game() const { return OnGM<GameManager>(); }
  [[nodiscard]] UI& ui() const { return OnGM<UI>(); }
  [[nodiscard]] Subtitles& subtitles() const { return OnGM<Subtitles>(); }
  [[nodiscard]] Notifications& notifications() const { return OnGM<Notifications>(); }
  [[nodiscard]] Music& music() const { return OnGM<Music>(); }
  [[nodiscard]] SoundEffects& effects() const { return OnGM<SoundEffects>(); }
  [[nodiscard]] Fade& fade() const { return OnGM<Fade>(); }
  [[nodiscard]] SceneManagerGame& loader() const { return OnGM<SceneManagerGame>(); }
  [[nodiscard]] RecordingAudioBackend& audio() const {
    return engine->service<AudioService>()->recording();
  }

  std::unique_ptr<Engine> engine;
  double mark = 0;
};

// Records every change of a text over the frames stepped, as (frame since
// the mark, text) pairs.
struct Change {
  int frame;
  std::string text;
  friend bool operator==(const Change&, const Change&) = default;
};

// Lets a failed comparison print readably: frame 90 shows as 1.5 s.
inline std::ostream& operator<<(std::ostream& os, const Change& c) {
  return os << "{" << c.frame << " (" << c.frame / 60.0 << " s), \"" << c.text << "\"}";
}

// Adding 0.5 before truncation rounds to the nearest frame, for non-negative times: 20.9999 gives
// 21.
inline int FrameOf(double seconds) {
  return static_cast<int>(seconds * 60 + 0.5);
}

}  // namespace zarn::testing
