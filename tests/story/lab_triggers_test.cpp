// The laboratory's trigger events on the director's flags, entered as the
// engine reports the player walking in.
#include "LabFixture.h"
#include "platform/physics/CharacterController.h"
#include "story/Tr_Events.h"

namespace zarn::testing {
namespace {

class LabTriggers : public LabGame {
 protected:
  [[nodiscard]] Json LabDoc() const override {
    Json doc = Json::parse(kLabScene);
    auto trigger = [&](const char* name, int id, Json objects) {
      doc["objects"].push_back(
          {{"name", name},
           {"position", {0, -100, 0}},
           {"components",
            {{{"type", "BoxCollider"}, {"size", {2, 3, 1}}, {"isTrigger", true}},
             {{"type", "Tr_Events"}, {"id", id}, {"objects", objects}}}}});
    };
    trigger("T50", 50, {nullptr, "/Lab/ReturnDoor"});
    trigger("T64", 64, {"/Final"});
    trigger("T69", 69, {nullptr, nullptr, "/Tape0", "/Tape1", "/Tape2", "/Tape3"});
    for (const char* n : {"Tape0", "Tape1", "Tape2", "Tape3"})
      doc["objects"].push_back({{"name", n}});
    doc["objects"].push_back({{"name", "Final"},
                              {"position", {0, 20, -400}},
                              {"components", {{{"type", "AbductionEnd"}}}}});
    return doc;
  }
  [[nodiscard]] Tr_Events& Trigger(const char* name) const {
    return *SceneManager::GetSceneByName("Lab")
                ->Find(std::string("/") + name)
                ->GetComponent<Tr_Events>();
  }
  void Enter(const char* name) {
    Trigger(name).OnTriggerEnter(*rig().GetComponent<CharacterController>());
  }
};

// Event 50 never marks itself used: its own flag in the director keeps it
// from acting a second time.
TEST_F(LabTriggers, Event50ActsOnceWithoutMarkingItselfUsed) {
  Tr_Events& t = Trigger("T50");
  Doors& door = On<Doors>(19);
  Enter("T50");
  EXPECT_FALSE(sel().events[2]) << "the wheel has not been turned";
  EXPECT_FALSE(door.block);
  sel().events[1] = true;
  Enter("T50");
  EXPECT_TRUE(sel().events[2]);
  EXPECT_TRUE(door.block);
  EXPECT_FALSE(t.used);
  door.block = false;
  Enter("T50");
  EXPECT_FALSE(door.block) << "the second entry does nothing";
  EXPECT_FALSE(t.used);
  EXPECT_EQ(engine->faultCount(), 0);
}

// Event 64 needs two entries at least 15 s apart: the first only starts
// the count, an entry before it is up does nothing, the next one after it
// starts the final abduction and hides the touch controls.
TEST_F(LabTriggers, Event64NeedsTwoEntriesFifteenSecondsApart) {
  Tr_Events& t = Trigger("T64");
  SetControls(std::vector<bool>(9, true));
  Enter("T64");
  EXPECT_TRUE(t.used);
  EXPECT_EQ(t.evs, 0);
  RunTo(14.9);
  Enter("T64");
  EXPECT_EQ(t.evs, 0) << "too early";
  engine->Step(kFrame);
  EXPECT_EQ(Controls(), std::vector<bool>(9, true));
  RunTo(15 + 2 * kFrame);
  EXPECT_EQ(t.evs, 1);
  EXPECT_EQ(Controls(), std::vector<bool>(9, true)) << "the count alone changes nothing";
  Enter("T64");
  EXPECT_EQ(t.evs, 2);
  engine->Step(kFrame);
  EXPECT_EQ(Controls(), std::vector<bool>(9, false));
  SetControls(std::vector<bool>(9, true));
  Enter("T64");
  engine->Step(kFrame);
  EXPECT_EQ(t.evs, 2) << "later entries do nothing";
  EXPECT_EQ(Controls(), std::vector<bool>(9, true));
}

// Event 69 waits for the sixth symbol; then the first section ends.
TEST_F(LabTriggers, Event69EndsTheFirstSectionAtTheSixthSymbol) {
  Tr_Events& t = Trigger("T69");
  ObjectRef tape = SceneManager::GetSceneByName("Lab")->Find("/Tape2");
  sel().signsRecorded = 5;
  Enter("T69");
  EXPECT_FALSE(t.used);
  EXPECT_FALSE(sel().firstSection);
  On<AudioSource>(29).Play();
  object(32)->SetActive(false);
  sel().signsRecorded = 6;
  Enter("T69");
  EXPECT_TRUE(t.used);
  EXPECT_TRUE(sel().firstSection);
  EXPECT_TRUE(ui().redIMG->activeSelf());
  EXPECT_TRUE(object(32)->activeSelf());
  EXPECT_FALSE(On<AudioSource>(22).isPlaying());
  EXPECT_FALSE(On<AudioSource>(29).isPlaying());
  EXPECT_TRUE(On<Doors>(0).isOpen);
  EXPECT_TRUE(On<Doors>(1).isOpen);
  engine->Step(kFrame);
  EXPECT_FALSE(tape);
  sel().signsRecorded = 7;
  sel().firstSection = false;
  Enter("T69");
  EXPECT_FALSE(sel().firstSection) << "once";
}

}  // namespace
}  // namespace zarn::testing
