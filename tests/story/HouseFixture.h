#pragma once
// The base scene with the title menu taken away and one small scene of the
// test's own added beside it, for the house's and the woods' scripts. The
// player is the island's rig of the base scene, tagged "Player".
#include <string>

#include "../GameFixture.h"
#include "player/FPSPlayer.h"

namespace zarn::testing {

class HouseScripts : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine->Step(kFrame);  // the title menu arrives
    engine->scenes().UnloadNow("MainMenu");
  }

  // Adds `json` as the scene `name`; its components start in the next frame,
  // which is where the clock starts.
  void Add(const std::string& name, const char* json) {
    engine->scenes().LoadFromJson(name, Json::parse(json), name + "-test");
    engine->Step(kFrame);
    Mark();
  }

  [[nodiscard]] static SceneObject& Named(const std::string& name) {
    ObjectRef o = FindByName(name);
    if (!o) throw GameFault("no object " + name);
    return *o;
  }
  template <class T>
  [[nodiscard]] static T& On(const std::string& name) {
    T* c = Named(name).GetComponent<T>();
    if (!c) throw GameFault(name + " has no such component");
    return *c;
  }
  [[nodiscard]] static SceneObject& Player() { return *FindWithTag("Player"); }
  [[nodiscard]] bool InControl() const { return OnGM<FPSPlayer>().activo; }
  [[nodiscard]] std::string Song() const {
    AudioSource& au = *music().au.at(1);
    return au.isPlaying() && au.clip ? au.clip->name : "";
  }
};

}  // namespace zarn::testing
