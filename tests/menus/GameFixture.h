#pragma once
// The real base scene and title scene from the built-in content, stepped at
// 60 frames per second, with helpers to reach the menu components.
#include <gtest/gtest.h>

#include "../platform/core/Fixtures.h"
#include "ads/Admob.h"
#include "hud/Notes.h"
#include "menus/Menu_Game.h"
#include "menus/Screen_Title_Menu.h"
#include "platform/input/InputService.h"
#include "state/GameManager.h"

namespace zarn::testing {

class GameFixture : public ::testing::Test {
 protected:
  static EngineConfig Config(const std::string& name) {
    EngineConfig c;
    c.contentDir = ZARN_CONTENT_DIR;
    c.dataDir = TempDir(name + "-data");
    c.language = "en_US";
    return c;
  }
  Engine engine{Config("game")};

  // Runs until game time `t` (seconds since the engine started). An ad on
  // screen stands game time still; the run waits it out, up to half a minute.
  void At(double t) {
    const double left = t - engine.time().time;
    const int most = static_cast<int>(left * 60 + 0.5) + 60 * 30;
    for (int i = 0; i < most && engine.time().time < t - 1e-6; ++i) engine.Step(1.0 / 60);
  }
  // A key or button pressed and let go, as a player does: down for one
  // frame, up the next.
  void Tap(const std::string& control) {
    InputService::tryGet()->scripted().Tap(*ParseControl(control));
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
  }
  [[nodiscard]] Screen_Title_Menu& title() {
    auto* t = FindComponent<Screen_Title_Menu>();
    if (!t) throw GameFault("no title menu");
    return *t;
  }
  [[nodiscard]] GameManager& gm() { return *FindGameManager(); }
  [[nodiscard]] Admob& admob() { return *FindAdmob(); }
  [[nodiscard]] Notes& notes() { return *FindWithTag<Notes>("GM"); }
  [[nodiscard]] Menu_Game& pause() { return *FindWithTag<Menu_Game>("Menu"); }
  [[nodiscard]] ObjectRef MenuObject(const std::string& path) {
    Scene* s = engine.scenes().Get("MainMenu");
    return s ? s->Find(path) : ObjectRef{};
  }
  [[nodiscard]] bool Active(const std::string& path) {
    ObjectRef o = MenuObject(path);
    return o && o->activeSelf();
  }
  [[nodiscard]] std::string Text(const std::string& path) {
    ObjectRef o = MenuObject(path);
    auto* t = o ? o->GetComponent<UIText>() : nullptr;
    return t ? t->text() : "<none>";
  }
};

}  // namespace zarn::testing
