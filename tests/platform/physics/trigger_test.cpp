#include "PhysicsFixtures.h"

namespace zarn {
namespace {

using testing::ContactLog;

class TriggerTest : public testing::PhysicsTest {
 protected:
  // A trigger volume at the origin and a kinematic walker 5 m away.
  void SetUp() override {
    volume = &Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    volumeLog = &volume->AddComponent<ContactLog>();
    walker = &Ball("Player", {5, 0, 0}, 0.5f);
    walker->SetTag("Player");
    walker->AddComponent<Rigidbody>().isKinematic = true;
    walkerLog = &walker->AddComponent<ContactLog>();
  }
  SceneObject* volume = nullptr;
  SceneObject* walker = nullptr;
  ContactLog* volumeLog = nullptr;
  ContactLog* walkerLog = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOnceEachOnBothSides) {
  Steps(3);
  EXPECT_TRUE(volumeLog->lines.empty());
  walker->SetPosition({0.5f, 0, 0});
  Steps(1);
  EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"enter Player"});
  EXPECT_EQ(walkerLog->lines, std::vector<std::string>{"enter Volume"});
  // Wandering about inside adds nothing.
  for (float x : {0.2f, -0.3f, 0.0f}) {
    walker->SetPosition({x, 0.1f, 0});
    Steps(2);
  }
  EXPECT_EQ(volumeLog->lines.size(), 1u);
  walker->SetPosition({5, 0, 0});
  Steps(2);
  EXPECT_EQ(volumeLog->lines, (std::vector<std::string>{"enter Player", "exit Player"}));
  EXPECT_EQ(walkerLog->lines, (std::vector<std::string>{"enter Volume", "exit Volume"}));
}

TEST_F(TriggerTest, OtherColliderCarriesTagNameAndComponents) {
  struct TagCheck : Component {
    std::string tag;
    bool hasLog = false;
    void OnTriggerEnter(Collider& other) override {
      tag = other.gameObject().tag();
      hasLog = other.GetComponent<ContactLog>() != nullptr;
    }
  };
  auto& check = volume->AddComponent<TagCheck>();
  walker->SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(check.tag, "Player");
  EXPECT_TRUE(check.hasLog);
}

TEST_F(TriggerTest, DeactivatingOrDestroyingInsideGivesOneExit) {
  struct Case {
    const char* what;
    void (*leave)(Engine&, SceneObject&);
  } cases[] = {
      {"deactivate", [](Engine&, SceneObject& o) { o.SetActive(false); }},
      {"destroy", [](Engine& e, SceneObject& o) { e.Destroy(ObjectRef(&o)); }},
      {"disable collider",
       [](Engine&, SceneObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    SceneObject& visitor = Ball(std::string("Visitor-") + c.what, {0, 0, 0}, 0.3f);
    visitor.AddComponent<Rigidbody>().isKinematic = true;
    volumeLog->lines.clear();
    Steps(1);
    ASSERT_EQ(volumeLog->count("enter " + visitor.name()), 1) << c.what;
    const std::string name = visitor.name();
    c.leave(engine, visitor);
    Steps(3);
    EXPECT_EQ(volumeLog->lines, (std::vector<std::string>{"enter " + name, "exit " + name}))
        << c.what;
  }
}

TEST_F(TriggerTest, ReactivatedInsideEntersAgain) {
  walker->SetPosition({0, 0, 0});
  Steps(1);
  walker->SetActive(false);
  Steps(1);
  walker->SetActive(true);
  Steps(1);
  EXPECT_EQ(volumeLog->lines,
            (std::vector<std::string>{"enter Player", "exit Player", "enter Player"}));
}

TEST_F(TriggerTest, ResizingTheVolumeTakesEffectAtTheNextStep) {
  walker->SetPosition({3, 0, 0});
  Steps(2);
  EXPECT_TRUE(volumeLog->lines.empty());
  volume->GetComponent<BoxCollider>()->size = {8, 2, 8};
  EXPECT_TRUE(volumeLog->lines.empty()) << "nothing happens before the step";
  Steps(1);
  EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"enter Player"});
}

TEST_F(TriggerTest, TwoThingsThatNeverMoveDoNotReport) {
  SceneObject& wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  auto& log = wall.AddComponent<ContactLog>();
  Steps(3);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(volumeLog->lines.empty());
}

TEST_F(TriggerTest, CharacterMoverIsSeenByVolumes) {
  SceneObject& player = engine.CreateObject("Mover");
  player.SetPosition({0, 0, 4});
  auto& cc = player.AddComponent<CharacterController>();
  Steps(1);
  cc.Move({0, 0, -4});
  Steps(1);
  EXPECT_EQ(volumeLog->count("enter Mover"), 1);
}

TEST_F(TriggerTest, FaultInACallbackStopsOnlyThatCallback) {
  struct Thrower : Component {
    void OnTriggerEnter(Collider&) override { throw GameFault("boom"); }
  };
  volume->AddComponent<Thrower>();
  walker->SetPosition({0, 0, 0});
  const int before = engine.faultCount();
  Steps(1);
  EXPECT_EQ(engine.faultCount(), before + 1);
  EXPECT_EQ(volumeLog->count("enter Player"), 1);
  EXPECT_EQ(walkerLog->count("enter Volume"), 1);
}

}  // namespace
}  // namespace zarn
