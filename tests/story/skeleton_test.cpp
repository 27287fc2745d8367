/*
 * Checks that each listed component can live with nothing set up around it. A scene is generated
 * from the list of type names, with one object per type, and an engine is started on it in a
 * directory of its own. One test reads every field and copies every object; the other starts
 * chosen routines by name and lets them run out. Faults counted by the engine, and the captured
 * transcript, show what went wrong.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/core/Fixtures.h"
#include "platform/core/Core.h"

namespace zarn {
namespace {

// Every component of the story and interaction set, each alone on an object
// named after it, every field left at its default.
const std::vector<std::string> kTypes = {
    "Scene_Events",    "Scene_Events_Lab", "SEM2",           "SEM3",
    "SMWoods",         "Event00",          "Events_SS2",     "Dog_Event",
    "Larva_Ev",        "Fire_ATC",         "Tr_Events",      "Doors",
    "Door_Locker",     "Door_Ship",        "Objects",        "Manager_Place",
    "Manager_Place_2", "Puzzle_00",        "Rotate_OBJ",     "Interactive_Objects",
    "Radio_Objects",   "Death_Event",      "Death_Event_SH", "Death_Event_Lab"};

// Builds the scene text by hand. "Doors" becomes {"name": "Doors", "components": [{"type":
// "Doors"}]}, so the type name also serves to find the object. The comma goes in front of all
// entries but the first, since JSON allows none after the last.
std::string SceneWithEveryType() {
  std::string objects;
  for (const auto& t : kTypes) {
    if (!objects.empty()) objects += ",\n";
    objects += R"(  {"name": ")" + t + R"(", "components": [{"type": ")" + t + R"("}]})";
  }
  return "{\"objects\": [\n" + objects + "\n]}";
}

class StorySkeletonTest : public ::testing::Test {
 protected:
  StorySkeletonTest()
      : content(testing::MakeContent("story-skeleton", {{"Base", SceneWithEveryType()}})),
        engine(Config()) {}
  EngineConfig Config() {
    EngineConfig c;
    c.contentDir = content;
    c.dataDir = testing::TempDir("story-skeleton-data");
    return c;
  }
  Component& On(const std::string& type) {
    ObjectRef o = FindByName(type);
    EXPECT_TRUE(o) << type;
    Component* c = o ? o->GetComponentByName(type) : nullptr;
    EXPECT_NE(c, nullptr) << type;
    return *c;
  }
  // The order of these members matters, as they are built from top to bottom: the engine comes
  // last because Config reads content, and because the capture must already be listening when the
  // engine starts.
  std::filesystem::path content;
  Transcript::Capture transcript;
  Engine engine;
};

TEST_F(StorySkeletonTest, EveryComponentLoadsDumpsAndCopiesWithItsDefaults) {
  engine.Step(1.0 / 60);
  for (const auto& t : kTypes) {
    SCOPED_TRACE(t);
    Component& c = On(t);
    // Either fields or operations are enough; only a type registered with neither fails.
    EXPECT_FALSE(c.type().fields.empty() && c.type().ops.empty());
    for (const FieldInfo& f : c.type().fields) (void)f.get(c);  // what `dump` reads
    // A copy goes through the scene-file form of every field.
    ObjectRef copy = Instantiate(FindByName(t), {0, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_NE(copy->GetComponentByName(t), nullptr);
  }
  EXPECT_EQ(engine.faultCount(), 0);
}

TEST_F(StorySkeletonTest, RoutinesStartByNameAndOnlyTheConsoleHearsOfThem) {
  struct Case {
    const char* type;
    const char* routine;
  };
  const Case cases[] = {{"Scene_Events", "RestartGame"},
                        {"Scene_Events_Lab", "StartScene"},
                        {"Tr_Events", "DelayPortal"},
                        {"Objects", "DestroyTarget"},
                        {"Objects", "DelayAlien"},
                        {"Interactive_Objects", "DisableCllider"},
                        {"Death_Event", "DestroyStalkers"},
                        {"Death_Event_Lab", "ShowAD"},
                        {"Death_Event_SH", "DestroyRandomElements"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.type) + "." + k.routine);
    Component& c = On(k.type);
    const OpInfo* op = c.type().FindOp(k.routine);
    ASSERT_NE(op, nullptr);
    // The single argument is the delay, passed as 0.5 below.
    EXPECT_EQ(op->arity, 1);
    StartRoutineByName(c, k.routine, 0.5);
  }
  // One second outlasts the 0.5 s delay, so the routines get past their wait and act on default
  // fields before the faults are counted.
  testing::StepSeconds(engine, 1);
  EXPECT_EQ(engine.faultCount(), 0);
  for (const auto& line : transcript.lines())
    EXPECT_EQ(line.find("not built"), std::string::npos) << line;
}

}  // namespace
}  // namespace zarn
