#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../TestPaths.h"
#include "tools/Lint.h"

namespace zarn::tools {
namespace {

namespace fs = std::filesystem;

// tests/lint/cases.content: one object per fault, beside objects that are
// right, in scenes that load as the game loads them (the upper wing of the
// house beside the house).
const std::vector<LintProblem>& Problems() {
  static const std::vector<LintProblem> problems =
      LintScenes(fs::path(ZARN_TEST_DIR) / "lint" / "cases.content", {});
  return problems;
}

struct Case {
  const char* object;
  const char* field;
  const char* what;  // a part of the line's message
};

const Case kCases[] = {
    // An object's own list, too short for the entry its effect reads.
    {"Island:/ShortOven", "Objects.objects", "too short: object 12 reads entries up to [2]"},
    // An entry without the component the effect works on.
    {"Island:/ValveWithoutAnimator", "Objects.objects[1]", "/Plain has no Animator (object 12"},
    // The object's own animator, opened by its effect.
    {"Island:/DoorWithoutAnimator", "Objects", "the object has no Animator (object 8"},
    // A single reference field left empty.
    {"Island:/HandleWithoutPanel", "Objects.manager",
     "none: object 0 needs a Manager_Place or Manager_Place_2"},
    // The refusal animation of a lever whose check can fail.
    {"Island:/LeverWithoutReturn", "Objects.animations",
     "too short: object 4 reads entries up to [1], the list has 1"},
    // Clips every door plays by index, whatever its rule.
    {"Island:/MuteDoor", "Doors.sounds",
     "too short: door 2 reads entries up to [1], the list has 0"},
    // A director's list read by an object, reported on the director.
    {"Island:/Director", "Scene_Events.objects", "object 7 reads entries up to [39]"},
    // The director's own sequences.
    {"Island:/Director", "Scene_Events.objects", "the island director reads entries up to [35]"},
    // A switch that goes over every entry: each must be there.
    {"Island:/Director", "Scene_Events.lights_hotel[3]",
     "none: the island director needs an object there"},
    {"Island:/Director", "Scene_Events.lamps_hotel[1]", "/Plain has no SetMaterial"},
    // Spawn points and templates of the director's own spawner.
    {"Island:/Director", "Scene_Events.templates", "reads entries up to [10], the list has 1"},
    {"Island:/Director", "Scene_Events.positions", "reads entries up to [9], the list has 1"},
    // No director of the kind the object needs, in the scene or the base.
    {"Alone:/HouseStart", "Objects", "object 29 needs a SEM2 on the object tagged SME"},
    // The upper wing's key spawns on the house's spawner, in the house's file.
    {"SofiaHouse:/Director", "SpawnObj.positions", "object 37 reads entries up to [6]"},
};

// One table, one run of the linter: each case is a fault of its own.
TEST(Lint, EachFaultIsOneLineNamingTheObjectAndTheField) {
  for (const Case& c : kCases) {
    int found = 0;
    for (const LintProblem& p : Problems())
      if (p.object == c.object && p.field == c.field && p.what.find(c.what) != std::string::npos)
        ++found;
    EXPECT_EQ(found, 1) << c.object << " " << c.field << ": " << c.what;
  }
}

TEST(Lint, EveryLineIsOneOfTheFaultsAndNamesItsFile) {
  for (const LintProblem& p : Problems()) {
    bool known = false;
    for (const Case& c : kCases)
      known |=
          p.object == c.object && p.field == c.field && p.what.find(c.what) != std::string::npos;
    EXPECT_TRUE(known) << "unexpected: " << p.Line();
    const std::string scene = p.object.substr(0, p.object.find(':'));
    EXPECT_EQ(fs::path(p.file).filename().string(), scene + ".json") << p.Line();
  }
}

}  // namespace
}  // namespace zarn::tools
