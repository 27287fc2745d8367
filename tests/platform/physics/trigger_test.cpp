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

TEST_F(TriggerTest, CallbackThatSwitchesOffAnotherVolumeLetsTheRestBeCalled) {
  // The walker stands in a second volume; the first volume's entry switches
  // that one off, whose exits are told at once, in the middle of the first
  // delivery. Components after the switch on the first volume still hear it.
  SceneObject& other = Box("Other", {5, 0, 0}, {2, 2, 2}, true);
  auto& otherLog = other.AddComponent<ContactLog>();
  Steps(1);
  ASSERT_EQ(otherLog.lines, std::vector<std::string>{"enter Player"});
  struct SwitchOff : Component {
    Collider* target = nullptr;
    void OnTriggerEnter(Collider&) override { target->SetEnabled(false); }
  };
  SceneObject& first = Box("First", {5, 0, 3}, {2, 2, 2}, true);
  first.AddComponent<SwitchOff>().target = other.GetComponent<Collider>();
  auto& firstLog = first.AddComponent<ContactLog>();
  Steps(1);
  walker->SetPosition({5, 0, 2.2f});  // inside both
  Steps(1);
  EXPECT_EQ(firstLog.lines, std::vector<std::string>{"enter Player"});
  EXPECT_EQ(otherLog.lines, (std::vector<std::string>{"enter Player", "exit Player"}));
  EXPECT_EQ(walkerLog->count("exit Other"), 1);
  EXPECT_EQ(walkerLog->count("enter First"), 1);
}

// A trigger box carried over level geometry made of triangles: a flat
// triangle in the ground plane and a slope.
class TriggerOverMeshTest : public testing::PhysicsTest {
 protected:
  void SetUp() override {
    SceneObject& ground = engine.CreateObject("Ground");
    auto& mesh = ground.AddComponent<MeshCollider>();
    mesh.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {20, 0, 0}, {30, 10, 0}, {20, 0, 10}};
    mesh.triangles = {0, 1, 2, 3, 4, 5};
    groundLog = &ground.AddComponent<ContactLog>();
    volume = &Box("Volume", away, {1, 1, 1}, true);
    volume->AddComponent<Rigidbody>().isKinematic = true;
    volumeLog = &volume->AddComponent<ContactLog>();
    Steps(1);
  }
  const Vec3 away{0, 50, 0};
  SceneObject* volume = nullptr;
  ContactLog* groundLog = nullptr;
  ContactLog* volumeLog = nullptr;
};

TEST_F(TriggerOverMeshTest, EntersOnlyWhereTheBoxCutsATriangle) {
  struct Case {
    const char* what;
    Vec3 at;
    Vec3 turn;  // degrees
    bool enters;
  };
  const Case cases[] = {
      {"straddling the flat triangle", {3, 0, 3}, {0, 0, 0}, true},
      {"just above it", {3, 0.55f, 3}, {0, 0, 0}, false},
      {"beyond its long edge, across the plane", {6, 0, 6}, {0, 0, 0}, false},
      {"across its long edge", {5, 0, 5}, {0, 0, 0}, true},
      {"tipped so that a corner dips in", {3, 0.65f, 3}, {45, 0, 35}, true},
      {"tipped, corner still above", {3, 0.95f, 3}, {45, 0, 35}, false},
      {"cutting the slope", {25, 5, 3}, {0, 0, 0}, true},
      {"below the slope", {28, 5, 3}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    volumeLog->lines.clear();
    groundLog->lines.clear();
    volume->SetPosition(c.at);
    volume->SetRotation(EulerDegrees(c.turn));
    Steps(1);
    EXPECT_EQ(volumeLog->count("enter Ground"), c.enters ? 1 : 0);
    EXPECT_EQ(groundLog->count("enter Volume"), c.enters ? 1 : 0);
    volume->SetPosition(away);
    volume->SetRotation(Quat(1, 0, 0, 0));
    Steps(1);
    EXPECT_EQ(volumeLog->count("exit Ground"), c.enters ? 1 : 0);
  }
}

TEST_F(TriggerOverMeshTest, SlidingAlongTheGroundStaysInside) {
  volume->SetPosition({1, 0, 1});
  Steps(1);
  for (float x = 1; x < 4; x += 0.25f) {
    volume->SetPosition({x, 0.2f, 1});
    Steps(1);
  }
  EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"enter Ground"});
}

}  // namespace
}  // namespace zarn
