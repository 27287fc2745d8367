#include <gtest/gtest.h>

#include "Fixtures.h"

namespace zarn {
namespace {

std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Records every callback it gets, tagged with its object's name.
class Recorder : public Component {
 public:
  void OnCreate() override { Note(gameObject().name() + ".create"); }
  void OnEnable() override { Note(gameObject().name() + ".enable"); }
  void OnStart() override { Note(gameObject().name() + ".start"); }
  void OnFixedUpdate() override { Note(gameObject().name() + ".fixed"); }
  void OnUpdate() override { Note(gameObject().name() + ".update"); }
  void OnLateUpdate() override { Note(gameObject().name() + ".late"); }
  void OnDisable() override { Note(gameObject().name() + ".disable"); }
  void OnDestroy() override { Note(gameObject().name() + ".destroy"); }
};
ZARN_REGISTER(Recorder);

class Quiet : public Component {};
ZARN_REGISTER(Quiet);

// A class that takes its frame update from its base, and one with its own.
class Inherits : public Recorder {};
ZARN_REGISTER(Inherits);
class Overrides : public Recorder {
 public:
  void OnUpdate() override { Note(gameObject().name() + ".own update"); }
};
ZARN_REGISTER(Overrides);

// Switches another component on or off from its own frame update.
class Switcher : public Component {
 public:
  Component* target = nullptr;
  bool on = true;
  void OnUpdate() override {
    Note(gameObject().name() + ".update");
    if (target) target->SetEnabled(on);
  }
};
ZARN_REGISTER(Switcher);

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
  Engine engine{testing::BareConfig("lifecycle")};
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
  SceneObject& a = engine.CreateObject("a");
  a.AddComponent<Recorder>();
  EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable"}));
  log.clear();
  engine.Step(0.02);  // exactly one physics step
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late"}));
  log.clear();
  engine.Step(0.01);  // no physics step due yet
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.late"}));
  log.clear();
  a.SetActive(false);
  a.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "a.enable"}));
  log.clear();
  Destroy(&a);
  EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
  engine.Step(0.001);
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallbacksAndStartOnce) {
  SceneObject& parent = engine.CreateObject("p");
  parent.SetActive(false);
  SceneObject& child = engine.CreateObject("c", nullptr, &parent);
  child.AddComponent<Recorder>();
  engine.Step(0.005);  // short frames: no physics step
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  engine.Step(0.005);  // short frames: no physics step
  EXPECT_EQ(log,
            (std::vector<std::string>{"c.create", "c.enable", "c.start", "c.update", "c.late"}));
  log.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  engine.Step(0.005);  // short frames: no physics step
  EXPECT_EQ(log, (std::vector<std::string>{"c.disable", "c.enable", "c.update", "c.late"}))
      << "start runs only once";
}

TEST_F(LifecycleTest, ComponentEnabledFlagIsItsOwn) {
  SceneObject& a = engine.CreateObject("a");
  auto& r = a.AddComponent<Recorder>();
  engine.Step(1.0 / 60);
  log.clear();
  r.SetEnabled(false);
  engine.Step(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a.disable"}));
  EXPECT_TRUE(a.activeInHierarchy());
}

// Frame updates run in the order components were enabled, whatever their
// class and wherever their class's update comes from; one enabled again
// goes to the end, and one enabled during the updates waits for the next
// frame.
TEST_F(LifecycleTest, UpdatesRunInEnableOrderAcrossClasses) {
  engine.CreateObject("a").AddComponent<Recorder>();
  auto& b = engine.CreateObject("b").AddComponent<Overrides>();
  engine.CreateObject("c").AddComponent<Inherits>();
  auto& s = engine.CreateObject("s").AddComponent<Switcher>();
  auto& d = engine.CreateObject("d").AddComponent<Recorder>();
  auto updates = [&] {
    std::vector<std::string> u;
    for (const auto& l : log)
      if (l.find("update") != std::string::npos) u.push_back(l);
    return u;
  };
  engine.Step(0.005);
  EXPECT_EQ(updates(), (std::vector<std::string>{"a.update", "b.own update", "c.update", "s.update",
                                                 "d.update"}));
  log.clear();
  b.SetEnabled(false);
  b.SetEnabled(true);
  engine.Step(0.005);
  EXPECT_EQ(updates(), (std::vector<std::string>{"a.update", "c.update", "s.update", "d.update",
                                                 "b.own update"}));
  // d goes off during the updates, before its turn, and misses the frame;
  // switched on again during the updates, it waits for the next frame.
  s.target = &d;
  s.on = false;
  const std::vector<std::string> withoutD = {"a.update", "c.update", "s.update", "b.own update"};
  log.clear();
  engine.Step(0.005);
  EXPECT_EQ(updates(), withoutD);
  s.on = true;
  log.clear();
  engine.Step(0.005);
  EXPECT_EQ(updates(), withoutD);
  log.clear();
  engine.Step(0.005);
  EXPECT_EQ(updates(), (std::vector<std::string>{"a.update", "c.update", "s.update", "b.own update",
                                                 "d.update"}));
}

TEST_F(LifecycleTest, OnlyComponentsWithUpdatesAreListed) {
  EXPECT_TRUE(TypeOf<Recorder>().hasUpdate);
  EXPECT_FALSE(TypeOf<Quiet>().hasUpdate);
  EXPECT_FALSE(TypeOf<Quiet>().hasFixedUpdate);
}

TEST_F(LifecycleTest, DestroyedObjectsReadAsNone) {
  SceneObject& a = engine.CreateObject("a");
  a.SetTag("Alien");
  auto& rec = a.AddComponent<Recorder>();
  ObjectRef ref(&a);
  Ref<Recorder> cref(&rec);
  Destroy(ref);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  engine.Step(1.0 / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(FindWithTag("Alien"));
  EXPECT_THROW((void)ref->name(), GameFault);
  // A new object in the same slot is not the old one.
  SceneObject& b = engine.CreateObject("b");
  EXPECT_FALSE(ObjectRef(&b) == ref);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  SceneObject& a = engine.CreateObject("a");
  ObjectRef ref(&a);
  Destroy(ref, 1.0f);
  testing::StepSeconds(engine, 0.95);
  EXPECT_TRUE(ref);
  testing::StepSeconds(engine, 0.1);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace zarn
