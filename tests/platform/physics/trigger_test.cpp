/*
 * Moves colliders into, within and out of trigger volumes and checks that each side hears one
 * enter and one exit, at the right step. Logging components record the messages as lines of text,
 * and the tests compare whole lists where an extra or repeated message would matter. Positions are
 * set first and a step then delivers the result, so each change is followed by a step before the
 * logs are read. Table tests place shapes a few centimetres either side of contact; the two random
 * tests compare the engine's answers with geometry worked out in the test itself.
 */
#include <random>
#include <set>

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
    // With a radius of 0.5 and the volume ending at x = 1, the ball overlaps it along x while its
    // centre is nearer than 1.5.
    walker = &Ball("Player", {5, 0, 0}, 0.5f);
    walker->SetTag("Player");
    // The volume has no body, and two things without one do not report to each other, so the
    // walker has to carry it.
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
  // Comparing the whole list, not just a count, also catches a second enter or an early exit.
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
      // The lookup goes through the collider to the other components of its object, here the
      // walker's log.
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
    // A plain function pointer is enough because the lambdas capture nothing; all share one
    // signature, so some leave the engine unused.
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
    // The name is copied before leaving, because in the destroy case the visitor must not be read
    // afterwards.
    const std::string name = visitor.name();
    c.leave(engine, visitor);
    // Three steps give a repeated exit the chance to show up; the list below allows just one.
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
  // The walker has not moved, so its return to activity alone must bring the new enter.
  walker->SetActive(true);
  Steps(1);
  EXPECT_EQ(volumeLog->lines,
            (std::vector<std::string>{"enter Player", "exit Player", "enter Player"}));
}

TEST_F(TriggerTest, ResizingTheVolumeTakesEffectAtTheNextStep) {
  walker->SetPosition({3, 0, 0});
  Steps(2);
  EXPECT_TRUE(volumeLog->lines.empty());
  // The volume now reaches x = 4 and takes in the ball, which spans 2.5 to 3.5; before, it ended
  // at 1.
  volume->GetComponent<BoxCollider>()->size = {8, 2, 8};
  EXPECT_TRUE(volumeLog->lines.empty()) << "nothing happens before the step";
  Steps(1);
  EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"enter Player"});
}

TEST_F(TriggerTest, TwoThingsThatNeverMoveDoNotReport) {
  // Neither the wall nor the volume has a body, so their full overlap stays silent.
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
  // The mover is shifted between steps by its own call, not by SetPosition, and the next step must
  // still see it in the volume.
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
  // The count is compared with its value just before, so only the fault thrown in this step
  // matters.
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
    // The first triangle lies in y = 0 with its long edge on x + z = 10. The second rises along x
    // on the plane y = x - 20. They share no vertices, so they are two separate pieces of one
    // mesh.
    mesh.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {20, 0, 0}, {30, 10, 0}, {20, 0, 10}};
    mesh.triangles = {0, 1, 2, 3, 4, 5};
    groundLog = &ground.AddComponent<ContactLog>();
    volume = &Box("Volume", away, {1, 1, 1}, true);
    // The ground has no body, so the volume needs one for the pair to report at all.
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
  // The unit box reaches 0.5 m from its centre, so at 0.55 it clears the ground by 0.05. At (6, 0,
  // 6) its nearest corner has x + z = 11, beyond the edge at 10; at (5, 0, 5) that corner has 9
  // and is over it. Tipped, a corner reaches about 0.85 down, which lies between the 0.65 and 0.95
  // cases. At x = 28 the slope is about 8 high, well above a box around y = 5.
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
    // Going back to the far spot ends the overlap, so every case begins outside and an exit is due
    // only where there was an enter.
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
    // Lifted by 0.2 the box still dips 0.3 m below the plane, and x + z stays under 5, far from
    // the long edge. Contact therefore never breaks and no second enter may come.
    volume->SetPosition({x, 0.2f, 1});
    Steps(1);
  }
  EXPECT_EQ(volumeLog->lines, std::vector<std::string>{"enter Ground"});
}

}  // namespace
}  // namespace zarn

namespace zarn {
namespace {

using testing::ContactLog;

// A static trigger box of 2 m at the origin and visitors of every shape,
// each carried by a kinematic body, placed just inside and just outside.
class TriggerShapesTest : public testing::PhysicsTest {
 protected:
  void SetUp() override {
    volume = &Box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    log = &volume->AddComponent<ContactLog>();
  }
  // Builds a visitor far from the volume, with the kind serving also as the object's name, so the
  // logs read "enter sphere". A kind that is none of the named ones becomes a unit box. Callers
  // step once before moving it in, so that it is first seen outside.
  SceneObject& Visitor(const std::string& kind) {
    SceneObject& o = engine.CreateObject(kind);
    o.SetPosition(away);
    if (kind == "sphere") {
      o.AddComponent<SphereCollider>().radius = 0.5f;
    } else if (kind == "upright capsule" || kind == "lying capsule") {
      auto& c = o.AddComponent<CapsuleCollider>();
      c.radius = 0.5f;
      // The height includes both caps: the capsule reaches 1 m from its centre along its axis and
      // 0.5 m across it.
      c.height = 2;
      c.direction = kind == "lying capsule" ? 0 : 1;
    } else {
      o.AddComponent<BoxCollider>().size = {1, 1, 1};
    }
    o.AddComponent<Rigidbody>().isKinematic = true;
    return o;
  }
  const Vec3 away{0, 40, 0};
  SceneObject* volume = nullptr;
  ContactLog* log = nullptr;
};

TEST_F(TriggerShapesTest, EachShapeEntersOnlyWhereItCutsTheBox) {
  struct Case {
    const char* kind;
    Vec3 at;
    Vec3 turn;  // degrees
    bool enters;
  };
  // Beside an edge the distance counts along both axes: at (1.4, 1.4) the ball's centre is 0.4 *
  // sqrt(2) = 0.57 from the edge, more than its radius, while at (1.3, 1.3) it is 0.42. A box
  // turned by 45 degrees reaches 0.71 along x, so at 1.6 its corner is at 0.89, inside, and at
  // 1.75 it is at 1.04, outside.
  const Case cases[] = {
      {"sphere", {1.45f, 0, 0}, {}, true},
      {"sphere", {1.55f, 0, 0}, {}, false},
      // Beside the box's edge: the bounds overlap, the ball does not.
      {"sphere", {1.4f, 1.4f, 0}, {}, false},
      {"sphere", {1.3f, 1.3f, 0}, {}, true},
      {"upright capsule", {1.45f, 0, 0}, {}, true},
      {"upright capsule", {1.55f, 0, 0}, {}, false},
      {"upright capsule", {0, 1.95f, 0}, {}, true},  // its lower cap dips into the top
      {"upright capsule", {0, 2.05f, 0}, {}, false},
      {"upright capsule", {1.4f, 0, 1.4f}, {}, false},  // beside a vertical edge
      {"lying capsule", {1.95f, 0, 0}, {}, true},
      {"lying capsule", {2.05f, 0, 0}, {}, false},
      {"lying capsule", {1.8f, 1.3f, 0}, {0, 0, 45}, true},  // tipped, one cap in
      {"box", {1.45f, 0, 0}, {}, true},
      {"box", {1.55f, 0, 0}, {}, false},
      {"box", {1.6f, 0, 0}, {0, 45, 0}, true},  // turned: a corner reaches in
      {"box", {1.75f, 0, 0}, {0, 45, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at x " + std::to_string(c.at.x));
    SceneObject& v = Visitor(c.kind);
    Steps(1);
    log->lines.clear();
    v.SetPosition(c.at);
    v.SetRotation(EulerDegrees(c.turn));
    Steps(1);
    EXPECT_EQ(log->count("enter " + v.name()), c.enters ? 1 : 0);
    v.SetPosition(away);
    Steps(1);
    EXPECT_EQ(log->count("exit " + v.name()), c.enters ? 1 : 0);
    // The next case may use the same kind and so the same name; destroying this visitor keeps
    // their messages apart.
    engine.Destroy(ObjectRef(&v));
    Steps(1);
  }
}

TEST_F(TriggerShapesTest, RoundVolumesOverTheGroundEnterWhereTheyCutIt) {
  SceneObject& ground = engine.CreateObject("Ground");
  auto& mesh = ground.AddComponent<MeshCollider>();
  mesh.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
  mesh.triangles = {0, 1, 2};
  auto& groundLog = ground.AddComponent<ContactLog>();
  struct Case {
    const char* kind;
    Vec3 at;
    bool enters;
  };
  // From (5.5, 5.5) the long edge x + z = 10 is 0.71 away, out of the ball's reach of 0.5; from
  // (5.2, 5.2) it is 0.28. The lying capsule's cap centre is 0.5 m along x from its middle: at
  // -0.8 that puts it 0.42 from the edge at x = 0, at -1.0 it is 0.58.
  const Case cases[] = {
      {"sphere", {3, 0.45f, 3}, true},
      {"sphere", {3, 0.55f, 3}, false},
      {"sphere", {5.5f, 0, 5.5f}, false},  // beyond the long edge
      {"sphere", {5.2f, 0, 5.2f}, true},   // over it
      {"upright capsule", {3, 0.95f, 3}, true},
      {"upright capsule", {3, 1.05f, 3}, false},
      {"lying capsule", {-0.8f, 0.3f, 3}, true},  // its end reaches over the first edge
      {"lying capsule", {-1.0f, 0.3f, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.at.x));
    SceneObject& v = Visitor(c.kind);
    // The ground is solid, so here the visitor has to be the trigger; this is set before the first
    // step sees it.
    v.GetComponent<Collider>()->isTrigger = true;
    Steps(1);
    groundLog.lines.clear();
    v.SetPosition(c.at);
    Steps(1);
    EXPECT_EQ(groundLog.count(std::string("enter ") + c.kind), c.enters ? 1 : 0);
    // The visitor is destroyed where it stands, so the exit checked below comes from its removal
    // and not from a move.
    engine.Destroy(ObjectRef(&v));
    Steps(1);
    EXPECT_EQ(groundLog.count(std::string("exit ") + c.kind), c.enters ? 1 : 0);
  }
}

TEST_F(TriggerShapesTest, MovingTriggersTellEachOtherOnceAndAWallTheyCross) {
  // The return type is spelled out because a deduced one would drop the reference and return a
  // copy of the object.
  auto carried = [&](const std::string& name, Vec3 at) -> SceneObject& {
    SceneObject& o = Box(name, at, {1, 1, 1}, true);
    o.AddComponent<Rigidbody>().isKinematic = true;
    return o;
  };
  SceneObject& a = carried("A", {10, 0, 0});
  SceneObject& b = carried("B", {12, 0, 0});
  auto& logA = a.AddComponent<ContactLog>();
  auto& logB = b.AddComponent<ContactLog>();
  SceneObject& wall = Box("Wall", {20, 0, 0}, {1, 4, 4});
  auto& wallLog = wall.AddComponent<ContactLog>();
  Steps(1);
  // A now ends at x = 12 and B begins at 11.5; the second step checks that lasting contact is not
  // told again.
  a.SetPosition({11.5f, 0, 0});
  Steps(2);
  EXPECT_EQ(logA.lines, std::vector<std::string>{"enter B"});
  EXPECT_EQ(logB.lines, std::vector<std::string>{"enter A"});
  // A single move takes B out of A and into the wall, which begins at 19.5 while B ends at 20.3,
  // so one step must deliver both the exit and the enter.
  b.SetPosition({19.8f, 0, 0});
  Steps(1);
  EXPECT_EQ(logB.count("exit A"), 1);
  EXPECT_EQ(logB.count("enter Wall"), 1);
  EXPECT_EQ(logA.lines, (std::vector<std::string>{"enter B", "exit B"}));
  EXPECT_EQ(wallLog.lines, std::vector<std::string>{"enter B"});
  // Two things that never move never report, triggers or not.
  SceneObject& still = Box("Still", {0, 0, 0}, {1, 1, 1}, true);
  auto& stillLog = still.AddComponent<ContactLog>();
  Box("Inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
  Steps(2);
  EXPECT_TRUE(stillLog.lines.empty());
}

// A cart body with a bumper on a child object, both its colliders.
TEST_F(TriggerShapesTest, ABodysCollidersAreToldApart) {
  SceneObject& cart = Box("Cart", {6, 0, 0}, {1, 1, 1});
  cart.AddComponent<Rigidbody>().isKinematic = true;
  SceneObject& bumper = engine.CreateObject("Bumper", nullptr, &cart);
  bumper.SetLocalPosition({-1.5f, 0, 0});
  bumper.AddComponent<BoxCollider>().size = {0.5f, 1, 1};
  Steps(1);
  // The bumper is centred at 1.1 and spans 0.85 to 1.35, while the cart's own box stops at 2.1,
  // short of the volume's side at 1. Messages name the collider that touched, not the body that
  // carries it.
  cart.SetPosition({2.6f, 0, 0});  // only the bumper reaches the volume
  Steps(1);
  EXPECT_EQ(log->lines, std::vector<std::string>{"enter Bumper"});
  cart.SetPosition({1.2f, 0, 0});
  Steps(1);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"enter Bumper", "enter Cart"}));
  // The bumper switched off inside: its exit at once, and the cart stays in.
  bumper.GetComponent<Collider>()->SetEnabled(false);
  Steps(2);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"enter Bumper", "enter Cart", "exit Bumper"}));
  cart.SetPosition({6, 0, 0});
  Steps(1);
  EXPECT_EQ(log->count("exit Cart"), 1);
}

TEST_F(TriggerShapesTest, ResizingAVolumeAroundAVisitorKeepsItInside) {
  SceneObject& v = Visitor("sphere");
  // The sphere reaches in to x = 0.7. The box grown to 4 m ends at 2 and keeps it; the one shrunk
  // to 0.2 m ends at 0.1 and loses it.
  v.SetPosition({1.2f, 0, 0});
  Steps(1);
  ASSERT_EQ(log->lines, std::vector<std::string>{"enter sphere"});
  auto* box = volume->GetComponent<BoxCollider>();
  box->size = {4, 2, 4};
  Steps(2);
  EXPECT_EQ(log->lines.size(), 1u) << "still inside the bigger box";
  box->size = {0.2f, 0.2f, 0.2f};
  Steps(1);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"enter sphere", "exit sphere"}));
}

// Many volumes and wanderers: what the volumes are told matches a plain
// sphere-against-box test of where the wanderers are, step after step.
TEST_F(TriggerShapesTest, AFieldOfVolumesAgreesWithAPlainTest) {
  // Keeps the set of colliders now inside and counts messages out of order: an enter for one
  // already in the set, or an exit for one that is not.
  struct Tally : Component {
    std::set<const Collider*> inside;
    int stray = 0;
    void OnTriggerEnter(Collider& other) override { stray += !inside.insert(&other).second; }
    void OnTriggerExit(Collider& other) override { stray += inside.erase(&other) != 1; }
  };
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> spot(-20, 20), size(1, 5);
  struct Field {
    Tally* tally;
    Vec3 lo, hi;
  };
  std::vector<Field> fields;
  for (int i = 0; i < 60; ++i) {
    const Vec3 at(spot(rng), 0, spot(rng)), extent(size(rng), 2, size(rng));
    SceneObject& o = Box("Field" + std::to_string(i), at, extent, true);
    // The fields are never turned, so two opposite corners describe each one fully for the plain
    // test.
    fields.push_back({&o.AddComponent<Tally>(), at - extent * 0.5f, at + extent * 0.5f});
  }
  struct Wanderer {
    SceneObject* object;
    Vec3 velocity;
  };
  std::vector<Wanderer> wanderers;
  std::uniform_real_distribution<float> speed(-0.6f, 0.6f);
  for (int i = 0; i < 10; ++i) {
    SceneObject& o = Ball("Wanderer" + std::to_string(i), {spot(rng), 0, spot(rng)}, 0.7f);
    o.AddComponent<Rigidbody>().isKinematic = true;
    wanderers.push_back({&o, {speed(rng), 0, speed(rng)}});
  }
  int disagreements = 0, insides = 0;
  for (int step = 0; step < 150; ++step) {
    for (Wanderer& w : wanderers) {
      // Velocity is in metres per step. A wanderer past 22 m keeps that position for this step and
      // has its velocity turned, so the next move brings it back within the limit.
      Vec3 p = w.object->position() + w.velocity;
      for (int a : {0, 2})
        if (std::fabs(p[a]) > 22) w.velocity[a] = -w.velocity[a];
      w.object->SetPosition(p);
    }
    Steps(1);
    for (const Field& f : fields)
      for (const Wanderer& w : wanderers) {
        const Vec3 p = w.object->position();
        // Clamping gives the point of the box nearest to the centre; the ball overlaps when that
        // point is nearer than its radius. A centre inside the box clamps to itself, at distance
        // 0.
        const Vec3 q = glm::clamp(p, f.lo, f.hi);
        const bool in = glm::length(p - q) < 0.7f;
        insides += in;
        // The engine's answer is the tally kept from messages, so one lost message counts as a
        // disagreement at every step until it is made good.
        disagreements += in != f.tally->inside.contains(w.object->GetComponent<Collider>());
      }
  }
  // Agreement would mean little if the wanderers hardly ever met a field.
  EXPECT_GT(insides, 100) << "the wanderers must meet the fields";
  EXPECT_EQ(disagreements, 0);
  for (const Field& f : fields) EXPECT_EQ(f.tally->stray, 0);
}

// Aliens carry their view volumes ahead of their bodies, turned alike.
class ViewVolumeTest : public testing::PhysicsTest {
 protected:
  struct Alien {
    SceneObject* body;
    SceneObject* view;
  };
  // The view is a child of the body, so moving or turning the body carries it along. Its box runs
  // from 0.5 m behind the body's centre to 9.5 m ahead; the body reaches 0.4 m, so at level height
  // it lies within its own view.
  Alien MakeAlien(const std::string& name, float viewHeight) {
    SceneObject& body = Box(name, {0, 0, 0}, {0.8f, 1.9f, 0.8f});
    body.AddComponent<Rigidbody>().isKinematic = true;
    SceneObject& view = engine.CreateObject("View" + name, nullptr, &body);
    view.SetLocalPosition({0, viewHeight, 0});
    auto& box = view.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 0, 4.5f};
    box.size = {7, 2, 10};
    return {&body, &view};
  }
};

// A volume and its own body share every turn, so their edges are parallel
// to the last bit or nearly: the body stays inside whichever way it faces.
TEST_F(ViewVolumeTest, AVolumeKeepsItsOwnBodyInsideAsItTurns) {
  for (float start : {0.f, 1.f, 37.f, 90.5f, 180.f, 269.9f}) {
    Alien alien = MakeAlien("Alien", 0.31f);
    auto& log = alien.view->AddComponent<ContactLog>();
    for (int step = 0; step < 6; ++step) {
      alien.body->SetPosition({-9, 0, 0.05f});
      // Small turns of 0.7 degrees shift the rounding of the nearly parallel edges from step to
      // step, which would show as a stray exit and enter if the answer wavered.
      alien.body->SetEulerAngles({0, start + static_cast<float>(step) * 0.7f, 0});
      Steps(1);
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{"enter Alien"}) << "facing " << start;
    // The alien is gone before the next start angle adds another of the same name at the same
    // place.
    engine.Destroy(ObjectRef(alien.body));
    Steps(1);
  }
}

// Aliens walking, turning in place, standing, now and then leaning over or
// jumping across the field, one dying and another coming in its place, one
// whose volume shrinks: what every volume is told matches a plain
// oriented-box test, step after step, while the volumes keep their answers
// between tests as long as they can.
TEST_F(ViewVolumeTest, TurningViewVolumesAgreeWithAPlainTest) {
  struct Tally : Component {
    std::set<const Collider*> inside;
    int stray = 0;
    void OnTriggerEnter(Collider& other) override { stray += !inside.insert(&other).second; }
    void OnTriggerExit(Collider& other) override { stray += inside.erase(&other) != 1; }
  };
  struct Walker {
    Alien alien;
    Tally* tally;
    float radius, phase, speed, turn;
  };
  // The box of a collider as it stands: centre, axes, half extents.
  struct Placed {
    glm::dvec3 centre, axes[3], half;
  };
  // Takes the collider's pose from its object and works in doubles from there. The half extents
  // come from the size alone, so this holds for objects without scaling, as all are here.
  auto placed = [](const BoxCollider& b) {
    const SceneObject& o = b.gameObject();
    const Quat q = o.rotation();
    return Placed{glm::dvec3(o.TransformPoint(b.center)),
                  {glm::dvec3(q * kRight), glm::dvec3(q * kUp), glm::dvec3(q * kForward)},
                  glm::dvec3(b.size) * 0.5};
  };
  // The widest gap over the fifteen axes: > 0 apart, < 0 inside each other.
  auto clearance = [](const Placed& a, const Placed& b) {
    // Two boxes are apart exactly when some axis separates them, and for boxes it is enough to try
    // the three face normals of each and the nine cross products of their edges. Along each axis
    // the gap is the distance of the centres less both reaches: unit cubes 1.2 apart give 0.2, and
    // 0.9 apart give -0.1.
    double widest = -1e30;
    auto along = [&](glm::dvec3 n) {
      // Parallel edges have a cross product of nearly zero that cannot be normalised; the face
      // normals already cover that case.
      if (glm::length(n) < 1e-6) return;
      n = glm::normalize(n);
      double reach = 0;
      for (int k = 0; k < 3; ++k)
        reach += a.half[k] * std::fabs(glm::dot(a.axes[k], n)) +
                 b.half[k] * std::fabs(glm::dot(b.axes[k], n));
      widest = std::max(widest, std::fabs(glm::dot(b.centre - a.centre, n)) - reach);
    };
    for (int i = 0; i < 3; ++i) {
      along(a.axes[i]);
      along(b.axes[i]);
      for (int j = 0; j < 3; ++j) along(glm::cross(a.axes[i], b.axes[j]));
    }
    return widest;
  };
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Walker> walkers;
  for (int i = 0; i < 16; ++i) {
    const Alien alien = MakeAlien("Alien" + std::to_string(i), 0.3f + unit(rng));
    // Walkers, turners in place and a few that stand.
    const float speed = i % 6 == 5 ? 0.f : (i % 3 == 0 ? 0.f : 2 + 2 * unit(rng));
    const float turn = i % 6 == 5 ? 0.f : (i % 3 == 0 ? 1.5f * unit(rng) + 0.3f : 0.f);
    walkers.push_back({alien, &alien.view->AddComponent<Tally>(), 3 + 7 * unit(rng),
                       6.2831853f * unit(rng), speed, turn});
  }
  int compared = 0, insides = 0, changes = 0, disagreements = 0;
  std::vector<std::set<const Collider*>> before(walkers.size());
  for (int step = 0; step < 150; ++step) {
    // The stored pointers for number 3 are stale from here until step 52 replaces them, so the
    // loops below must not touch them in between.
    if (step == 50) engine.Destroy(ObjectRef(walkers[3].alien.body));
    if (step == 52) {
      walkers[3].alien = MakeAlien("Newcomer", 0.5f);
      walkers[3].tally = &walkers[3].alien.view->AddComponent<Tally>();
      // The newcomer starts with an empty tally, so its earlier state is emptied too.
      before[3].clear();
    }
    // The centre stays 4.5 m ahead, so the shorter box now begins 0.5 m in front and no longer
    // takes in its own body, which reaches 0.4 m.
    if (step == 90) walkers[4].alien.view->GetComponent<BoxCollider>()->size = {5, 2, 8};
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      if (i == 3 && step >= 50 && step < 52) continue;
      Walker& w = walkers[i];
      // Arc length over radius gives the angle, with 0.02 s to a step; those with no speed keep
      // their phase.
      w.phase += w.speed / w.radius * 0.02f;
      // A walker at angle phase moves along (-sin, 0, cos), which is the forward direction at a
      // yaw of -phase, so it looks where it goes. The others add their own turn to a fixed phase.
      const float yaw =
          w.speed > 0 ? -w.phase : w.phase + w.turn * 0.02f * static_cast<float>(step);
      w.alien.body->SetPosition({w.radius * std::cos(w.phase), 0, w.radius * std::sin(w.phase)});
      // One leans over for a while (no longer upright), one jumps now and then.
      const float lean = i == 1 && step % 60 >= 30 ? 20.f : 0.f;
      w.alien.body->SetEulerAngles({lean, glm::degrees(yaw), 0});
      // This comes after the usual placing and overrides it for one step; the next step puts the
      // alien back on its circle, so there are two sudden jumps each time.
      if (i == 2 && step % 40 == 20) w.alien.body->SetPosition({-w.alien.body->position().x, 0, 3});
    }
    Steps(1);
    if (step >= 50 && step < 52) continue;  // one gone, until the newcomer
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const Placed view = placed(*walkers[i].alien.view->GetComponent<BoxCollider>());
      for (const Walker& other : walkers)
        for (const SceneObject* o : {other.alien.body, other.alien.view}) {
          // Only the view itself is left out: its own body, the other bodies and the other views
          // are all compared.
          if (o == walkers[i].alien.view) continue;
          const auto* c = o->GetComponent<BoxCollider>();
          const double gap = clearance(view, placed(*c));
          if (std::fabs(gap) < 1e-3) continue;  // touching: either answer holds
          ++compared;
          insides += gap < 0;
          disagreements += (gap < 0) != walkers[i].tally->inside.contains(c);
        }
      // Counts the steps at which a view's set differs from the step before, as a sign that
      // contacts really come and go.
      changes += walkers[i].tally->inside != before[i];
      before[i] = walkers[i].tally->inside;
    }
  }
  // At least one comparison in twenty must be an overlap, or agreement would rest on boxes that
  // are far apart.
  EXPECT_GT(insides, compared / 20) << "the volumes must meet";
  EXPECT_GT(changes, 100) << "and part again";
  EXPECT_EQ(disagreements, 0);
  for (const Walker& w : walkers) EXPECT_EQ(w.tally->stray, 0);
}

}  // namespace
}  // namespace zarn
