#pragma once
// The real base scene and title scene from the built-in content, stepped at
// 60 frames per second, with helpers to reach the menu components.
#include <gtest/gtest.h>

#include "../platform/core/Fixtures.h"
#include "ads/Admob.h"
#include "hud/Notes.h"
#include "menus/Menu_Game.h"
#include "menus/Screen_Title_Menu.h"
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

  // Runs until game time `t` (seconds since the engine started).
  void At(double t) {
    if (t > engine.time().time) engine.RunFor(t - engine.time().time);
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
