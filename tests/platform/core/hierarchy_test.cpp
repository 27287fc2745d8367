// The object tree: SetParent, and objects created, destroyed, switched off
// and moved by a component while the frame's updates run.
#include <gtest/gtest.h>

#include <functional>

#include "Fixtures.h"

namespace zarn {
namespace {

std::vector<std::string>* g_log = nullptr;
void Note(const SceneObject& o, const char* what) {
  if (g_log) g_log->push_back(o.name() + "." + what);
}

class TreeRecorder : public Component {
 public:
  void OnEnable() override { Note(gameObject(), "enable"); }
  void OnStart() override { Note(gameObject(), "start"); }
  void OnUpdate() override { Note(gameObject(), "update"); }
  void OnDisable() override { Note(gameObject(), "disable"); }
  void OnDestroy() override { Note(gameObject(), "destroy"); }
};

// Runs `once` in its first update, then records its updates like the others.
class TreeChanger : public TreeRecorder {
 public:
  std::function<void()> once;
  void OnUpdate() override {
    TreeRecorder::OnUpdate();
    if (auto f = std::exchange(once, {})) f();
  }
};

class HierarchyTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  SceneObject& Make(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(name, nullptr, parent);
    o.AddComponent<TreeRecorder>();
    return o;
  }
  static bool Near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; }

  std::vector<std::string> log;
  Engine engine{testing::BareConfig("hierarchy")};
};

TEST_F(HierarchyTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  SceneObject& parent = engine.CreateObject("Parent");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  struct Case {
    bool worldPositionStays;
    Vec3 position, scale;  // in the world, after SetParent
  } cases[] = {
      {true, {1, 2, 3}, {1, 1, 1}},
      // The local values stay: (1, 2, 3) scaled by 2 and turned a quarter about y.
      {false, {16, 4, -2}, {2, 2, 2}},
  };
  for (const Case& c : cases) {
    SceneObject& child = engine.CreateObject("Child");
    child.SetPosition({1, 2, 3});
    child.SetParent(&parent, c.worldPositionStays);
    EXPECT_EQ(child.parent(), ObjectRef(&parent));
    EXPECT_TRUE(Near(child.position(), c.position))
        << c.worldPositionStays << ": " << child.position().x << " " << child.position().y << " "
        << child.position().z;
    EXPECT_TRUE(Near(child.lossyScale(), c.scale)) << c.worldPositionStays;
    EXPECT_EQ(child.path(), "/Parent/Child");

    // Back to the top of the scene, where it is a root again.
    const Vec3 world = child.position();
    child.SetParent(ObjectRef());
    EXPECT_TRUE(Near(child.position(), world));
    const auto roots = engine.scenes().active()->GetRootGameObjects();
    EXPECT_NE(std::find(roots.begin(), roots.end(), ObjectRef(&child)), roots.end());
    EXPECT_EQ(parent.childCount(), 0);
    Destroy(&child);
    engine.Step(0.01);
  }
}

TEST_F(HierarchyTest, ParentingUnderItsOwnChildIsRefusedAndChangesNothing) {
  SceneObject& a = engine.CreateObject("A");
  SceneObject& b = engine.CreateObject("B", nullptr, &a);
  SceneObject& c = engine.CreateObject("C", nullptr, &b);
  EXPECT_THROW(a.SetParent(&c), GameFault);
  EXPECT_THROW(a.SetParent(&a), GameFault);
  EXPECT_FALSE(a.parent());
  EXPECT_EQ(c.path(), "/A/B/C");
  EXPECT_EQ(a.childCount(), 1);
}

// HasPath answers what path() == p would, without building the path: the
// names must match part by part from the leaf up, each after its own '/'.
TEST_F(HierarchyTest, HasPathMatchesThePathPartByPart) {
  SceneObject& a = engine.CreateObject("Lab");
  SceneObject& b = engine.CreateObject("Door/2", nullptr, &a);  // a '/' inside a name
  SceneObject& c = engine.CreateObject("", nullptr, &b);        // no name at all
  SceneObject& d = engine.CreateObject("Lamp", nullptr, &c);
  struct Case {
    const SceneObject* o;
    const char* path;
    bool has;
  };
  const Case cases[] = {
      {&a, "/Lab", true},
      {&a, "Lab", false},
      {&a, "/Lab/", false},
      {&a, "//Lab", false},
      {&a, "", false},
      {&b, "/Lab/Door/2", true},
      {&b, "/Lab/Door", false},
      {&b, "/Lab/Door/2/", false},
      {&c, "/Lab/Door/2/", true},
      {&d, "/Lab/Door/2//Lamp", true},
      {&d, "/Lab/Door/2/Lamp", false},
      {&d, "/Lamp", false},
      {&d, "x/Lab/Door/2//Lamp", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    EXPECT_EQ(k.o->HasPath(k.path), k.has);
    EXPECT_EQ(k.o->path() == k.path, k.has);
  }
  d.SetParent(&a);
  EXPECT_TRUE(d.HasPath("/Lab/Lamp"));
  a.SetName("Hall");
  EXPECT_FALSE(d.HasPath("/Lab/Lamp"));
  EXPECT_EQ(d.path(), "/Hall/Lamp");
}

TEST_F(HierarchyTest, ParentsActiveFlagSwitchesTheMovedSubtree) {
  SceneObject& off = engine.CreateObject("Off");
  off.SetActive(false);
  SceneObject& mover = Make("Mover");
  Make("Kid", &mover);
  engine.Step(0.01);
  log.clear();
  mover.SetParent(&off);
  EXPECT_EQ(log, (std::vector<std::string>{"Mover.disable", "Kid.disable"}));
  EXPECT_FALSE(mover.activeInHierarchy());
  EXPECT_TRUE(mover.activeSelf());
  log.clear();
  engine.Step(0.01);
  EXPECT_TRUE(log.empty()) << "no updates under an inactive parent";
  mover.SetParent(ObjectRef());
  EXPECT_EQ(log, (std::vector<std::string>{"Mover.enable", "Kid.enable"}));
}

// A whole subtree changes scene with its root, so that it lives and dies with
// the scene it now belongs to.
TEST_F(HierarchyTest, AMovedSubtreeBelongsToItsNewParentsScene) {
  Scene& first = engine.scenes().CreateEmpty("First");
  Scene& second = engine.scenes().CreateEmpty("Second");
  SceneObject& root = engine.CreateObject("Root", &first);
  SceneObject& leaf =
      engine.CreateObject("Leaf", nullptr, &engine.CreateObject("Mid", nullptr, &root));
  SceneObject& host = engine.CreateObject("Host", &second);
  root.SetParent(&host);
  EXPECT_EQ(root.scene(), &second);
  EXPECT_EQ(leaf.scene(), &second) << "descendants move with their root";
  const ObjectRef leafRef(&leaf);
  engine.scenes().UnloadNow("First");
  ASSERT_TRUE(leafRef) << "the old scene's unload leaves the moved subtree alone";
  EXPECT_EQ(leafRef->scene()->name(), "Second");
  EXPECT_EQ(leafRef->path(), "/Host/Root/Mid/Leaf");
  engine.scenes().UnloadNow("Second");
  EXPECT_FALSE(leafRef) << "and the new scene's unload takes it away";
}

// Back ends resync a collider or an agent when its transform version changes;
// a new parent must always change it, whatever the parents' own histories.
TEST_F(HierarchyTest, EverySetParentChangesTheTransformVersion) {
  SceneObject& a = engine.CreateObject("A");
  SceneObject& b = engine.CreateObject("B");
  for (int i = 0; i < 3; ++i) a.SetLocalPosition({float(i), 0, 0});
  for (int i = 0; i < 2; ++i) b.SetLocalPosition({0, float(i), 0});
  SceneObject& child = engine.CreateObject("Child", nullptr, &a);
  SceneObject& grandchild = engine.CreateObject("Grandchild", nullptr, &child);
  std::vector<std::uint64_t> seen = {child.transformVersion()};
  std::vector<std::uint64_t> seenBelow = {grandchild.transformVersion()};
  for (SceneObject* to : {&b, &a, &b}) {
    child.SetParent(to, false);
    for (auto [list, v] : {std::pair{&seen, child.transformVersion()},
                           std::pair{&seenBelow, grandchild.transformVersion()}}) {
      EXPECT_EQ(std::find(list->begin(), list->end(), v), list->end()) << "version seen before";
      list->push_back(v);
    }
  }
}

// Whatever an update does to the tree, every component updates at most once
// a frame; what it switches off or moves under an inactive parent stops at
// once, what it destroys goes at the end of the frame, and what it creates
// starts in the next one.
TEST_F(HierarchyTest, ChangingTheTreeDuringAnUpdate) {
  SceneObject& holder = engine.CreateObject("Holder");
  holder.SetActive(false);
  SceneObject& changerObject = engine.CreateObject("Changer");
  auto& changer = changerObject.AddComponent<TreeChanger>();
  SceneObject& doomed = Make("Doomed");
  SceneObject& switched = Make("Switched");
  SceneObject& moved = Make("Moved");
  SceneObject& reparented = Make("Reparented");
  const ObjectRef doomedRef(&doomed);
  ObjectRef born, brief;
  engine.Step(0.01);  // the starts and first updates
  log.clear();
  changer.once = [&] {
    Destroy(&doomed);
    switched.SetActive(false);
    moved.SetParent(&holder);
    reparented.SetParent(&doomed);  // goes with it at the end of the frame
    born = &Make("Born");
    brief = &Make("Brief");
    Destroy(brief);
    changerObject.AddComponent<TreeRecorder>();
  };
  engine.Step(0.01);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Changer.update", "Switched.disable", "Moved.disable",
                                      "Born.enable", "Brief.enable", "Changer.enable",
                                      // Destroyed objects still finish the frame.
                                      "Doomed.update", "Reparented.update",
                                      // The end of the frame: destroys in the order asked.
                                      "Doomed.disable", "Reparented.disable", "Reparented.destroy",
                                      "Doomed.destroy", "Brief.disable", "Brief.destroy"}));
  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(brief);
  ASSERT_TRUE(born);
  log.clear();
  engine.Step(0.01);
  EXPECT_EQ(log, (std::vector<std::string>{"Born.start", "Changer.start", "Changer.update",
                                           "Born.update", "Changer.update"}));
  EXPECT_EQ(engine.faultCount(), 0);
}

}  // namespace
}  // namespace zarn
