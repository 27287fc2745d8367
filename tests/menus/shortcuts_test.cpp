/*
 * Runs the shortcut component in a bare engine and checks what a press of P does to a laboratory
 * director's object list. Each test creates the component, builds the lab, steps one frame and
 * only then sends the key. One list is long enough to hold the barrier, the other too short for
 * it.
 */
#include "menus/ShortCuts.h"

#include "../platform/core/Fixtures.h"
#include "platform/input/InputService.h"
#include "platform/input/Key.h"
#include "story/Scene_Events_Lab.h"

namespace zarn::testing {
namespace {

class ShortCutsTest : public ::testing::Test {
 protected:
  Engine engine{BareConfig("shortcuts")};

  // A laboratory director with `count` story objects; returns entry 32.
  ObjectRef Lab(int count) {
    SceneObject& sme = engine.CreateObject("SME");
    sme.SetTag("SME");
    auto& lab = sme.AddComponent<Scene_Events_Lab>();
    for (int i = 0; i < count; ++i)
      lab.objects.push_back(ObjectRef(&engine.CreateObject("Story" + std::to_string(i))));
    // Lab(40) returns objects[32]; Lab(10) returns an empty reference instead of reading past the
    // end.
    return count > Scene_Events_Lab::kHouseBarrier ? lab.objects[Scene_Events_Lab::kHouseBarrier]
                                                   : ObjectRef{};
  }
  void PressP() {
    InputService::tryGet()->scripted().Tap(*ParseControl("p"));
    engine.Step(1.0 / 60);
    engine.Step(1.0 / 60);
  }
};

TEST_F(ShortCutsTest, PRemovesTheBarrierToTheHouse) {
  engine.CreateObject("Dev").AddComponent<ShortCuts>();
  ObjectRef barrier = Lab(40);
  // The direct neighbour below the barrier, so that an index off by one would show.
  ObjectRef before = FindWithTag<Scene_Events_Lab>("SME")->objects[31];
  engine.Step(1.0 / 60);
  EXPECT_TRUE(barrier);
  PressP();
  // The reference turns false once its object is destroyed.
  EXPECT_FALSE(barrier);
  EXPECT_TRUE(before) << "only object 32 goes";
  EXPECT_EQ(engine.faultCount(), 0);
}

TEST_F(ShortCutsTest, ALabWithoutTheBarrierIsLeftAlone) {
  engine.CreateObject("Dev").AddComponent<ShortCuts>();
  Lab(10);
  engine.Step(1.0 / 60);
  PressP();
  EXPECT_EQ(engine.faultCount(), 0);
  EXPECT_EQ(FindWithTag<Scene_Events_Lab>("SME")->objects.size(), 10u);
  for (ObjectRef o : FindWithTag<Scene_Events_Lab>("SME")->objects) EXPECT_TRUE(o);
}

}  // namespace
}  // namespace zarn::testing
