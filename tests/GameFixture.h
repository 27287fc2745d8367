#pragma once
// The game as it ships: the built-in content's base scene in a headless
// engine, stepped at 60 frames per second, with a fresh preference store for
// every test and helpers to reach the game's components. For every test of
// the game's own components (state, HUD, menus, audio, ...):
//
//   class MusicTest : public testing::GameFixture {};
//   TEST_F(MusicTest, ...) { At(20); RunTo(2); EXPECT_...(music()...); }
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/Admob.h"
#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "hud/Notes.h"
#include "hud/Notifications.h"
#include "hud/Subtitles.h"
#include "hud/UI.h"
#include "menus/Menu_Game.h"
#include "menus/Screen_Title_Menu.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Core.h"
#include "platform/input/InputService.h"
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
  std::filesystem::remove_all(c.dataDir);
  c.language = language;
  return c;
}

class GameFixture : public ::testing::Test {
 protected:
  // The engine runs its first frame (the language is chosen, "MainMenu"
  // requested) before the test body. A test that overrides SetUp calls this
  // one first, or Start with a language or a configuration of its own.
  void SetUp() override { Start("en_US"); }

  void Start(const std::string& language) { Start(BaseConfig(language, Name())); }
  void Start(const EngineConfig& config) {
    engine.reset();
    engine = std::make_unique<Engine>(config);
    engine->Step(kFrame);
    mark = engine->time().time;
  }

  static std::string Name() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string n = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& ch : n)
      if (ch == '/') ch = '_';
    return n;
  }

  // Runs until game time `t`, counted from the engine's start. An ad on
  // screen stands game time still; the run waits it out, up to half a minute.
  void At(double t) {
    const double left = t - engine->time().time;
    const int most = static_cast<int>(left * 60 + 0.5) + 60 * 30;
    for (int i = 0; i < most && engine->time().time < t - 1e-6; ++i) engine->Step(kFrame);
  }
  // Steps until `t` seconds have passed since the last Mark().
  void RunTo(double t) {
    while (engine->time().time - mark < t - kFrame / 2) engine->Step(kFrame);
  }
  void Mark() { mark = engine->time().time; }
  [[nodiscard]] double Now() const { return engine->time().time - mark; }
  // A key or button pressed and let go, as a player does: down for one
  // frame, up the next.
  void Tap(const std::string& control) {
    InputService::tryGet()->scripted().Tap(*ParseControl(control));
    engine->Step(kFrame);
    engine->Step(kFrame);
  }

  // The components on "GM".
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
  [[nodiscard]] Notes& notes() const { return OnGM<Notes>(); }
  [[nodiscard]] Music& music() const { return OnGM<Music>(); }
  [[nodiscard]] SoundEffects& effects() const { return OnGM<SoundEffects>(); }
  [[nodiscard]] Fade& fade() const { return OnGM<Fade>(); }
  [[nodiscard]] SceneManagerGame& loader() const { return OnGM<SceneManagerGame>(); }
  [[nodiscard]] Admob& admob() const { return *FindAdmob(); }
  [[nodiscard]] RecordingAudioBackend& audio() const {
    return engine->service<AudioService>()->recording();
  }

  // The closing credits' three panels (GameManager.objects 9 to 11), the
  // first shown `first` seconds after the mark, each 6 s after the one
  // before and for 5 s, and only one at a time.
  void ExpectCreditPanelsFrom(double first) {
    std::vector<ObjectRef> refs;
    for (std::size_t object : {9u, 10u, 11u}) refs.push_back(game().objects.at(object));
    auto shownAt = [&](double t) {
      std::vector<bool> on;
      RunTo(t);
      for (ObjectRef r : refs) on.push_back(r->activeSelf());
      return on;
    };
    for (std::size_t i = 0; i < refs.size(); ++i) {
      SCOPED_TRACE(9 + i);
      const double shown = first + 6.0 * static_cast<double>(i), hidden = shown + 5;
      std::vector<bool> none(3, false), only(3, false);
      only[i] = true;
      EXPECT_EQ(shownAt(shown - 2 * kFrame), none);
      EXPECT_EQ(shownAt(shown + 2 * kFrame), only);
      EXPECT_EQ(shownAt(hidden - 2 * kFrame), only);
      EXPECT_EQ(shownAt(hidden + 2 * kFrame), none);
    }
  }

  // The menus.
  [[nodiscard]] Screen_Title_Menu& title() const {
    auto* t = FindComponent<Screen_Title_Menu>();
    if (!t) throw GameFault("no title menu");
    return *t;
  }
  [[nodiscard]] Menu_Game& pause() const { return *FindWithTag<Menu_Game>("Menu"); }
  // An object of the title scene by path, and its active flag and text.
  [[nodiscard]] ObjectRef MenuObject(const std::string& path) const {
    Scene* s = engine->scenes().Get("MainMenu");
    return s ? s->Find(path) : ObjectRef{};
  }
  [[nodiscard]] bool Active(const std::string& path) const {
    ObjectRef o = MenuObject(path);
    return o && o->activeSelf();
  }
  [[nodiscard]] std::string Text(const std::string& path) const {
    ObjectRef o = MenuObject(path);
    auto* t = o ? o->GetComponent<UIText>() : nullptr;
    return t ? t->text() : "<none>";
  }

  std::unique_ptr<Engine> engine;
  double mark = 0;
};

// The built-in content without its scenes: enough for the text tables, which
// the engine reads from content/texts/ when it starts.
class BuiltInTexts : public GameFixture {
 protected:
  void SetUp() override {
    EngineConfig config = BaseConfig("en_US", Name());
    config.loadBaseScene = false;
    Start(config);
  }
};

// Records every change of a text over the frames stepped, as (frame since
// the mark, text) pairs.
struct Change {
  int frame;
  std::string text;
  friend bool operator==(const Change&, const Change&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Change& c) {
  return os << "{" << c.frame << " (" << c.frame / 60.0 << " s), \"" << c.text << "\"}";
}

inline int FrameOf(double seconds) {
  return static_cast<int>(seconds * 60 + 0.5);
}

}  // namespace zarn::testing
