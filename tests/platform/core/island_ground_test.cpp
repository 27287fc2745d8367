/*
 * Loads the shipped island once and checks that its ground can be walked. The suite's setup builds
 * one engine, asks for the "Island" scene and runs a single step; the tests then only query that
 * shared engine, so their order does not matter. They look up objects by name and compare their
 * positions with the navigation mesh and with physics rays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/core/ContentDir.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace zarn {
namespace {

const char* const kPlaces[] = {"Place_Hotel",  "Place_Comms",  "Place_Tower0",    "Place_Tower1",
                               "Place_Tower2", "Place_Tower3", "Place_Warehouse", "Place_Helipad",
                               "Place_Dock",   "Place_Boss",   "Place_Antenna"};

// The island as the game loads it: the base scene, then "Island" with its parts.
class IslandGroundTest : public ::testing::Test {
 protected:
  // The load is requested before the step, and the tests rely on that one step having finished it.
  static void SetUpTestSuite() {
    EngineConfig c;
    c.contentDir = ZARN_CONTENT_DIR;
    c.dataDir = testing::TempDir("island-ground");
    engine = new Engine(c);
    SceneManager::LoadScene("Island");
    engine->Step(1.0 / 60);
  }
  static void TearDownTestSuite() {
    delete engine;
    engine = nullptr;
  }
  static Engine* engine;
};
Engine* IslandGroundTest::engine = nullptr;

TEST_F(IslandGroundTest, PlacesStandOnTheNavigationMesh) {
  ASSERT_TRUE(SceneManager::IsLoaded("Island"));
  ASSERT_TRUE(FindWithTag("Terrain"));
  EXPECT_TRUE(FindWithTag("SME")) << "the director stays in the scene's own file";
  const NavMesh::BuildReport build = NavMesh::lastBuild();
  EXPECT_GT(build.polygons, 0);
  for (const char* name : kPlaces) {
    ObjectRef place = FindByName(name);
    ASSERT_TRUE(place) << name;
    Vec3 onMesh;
    // Sampling may move the point by up to 0.6; the height check that follows is tighter, so a
    // place cannot pass by snapping to a floor well above or below it.
    ASSERT_TRUE(NavMesh::SamplePosition(place->position(), &onMesh, 0.6f))
        << name << " is off the mesh";
    EXPECT_NEAR(onMesh.y, place->position().y, 0.5f) << name;
  }
}

// Whoever walks the story goes from any place to any other on foot.
TEST_F(IslandGroundTest, PathsJoinEveryPairOfPlaces) {
  std::vector<Vec3> corners;
  for (const char* from : kPlaces)
    for (const char* to : kPlaces) {
      // Takes each pair once and skips a place paired with itself: 11 names give 55 paths. The
      // std::string makes this a comparison of text; two bare pointers would compare addresses.
      if (std::string(from) >= to) continue;
      const Vec3 a = FindByName(from)->position(), b = FindByName(to)->position();
      ASSERT_TRUE(NavMesh::CalculatePath(a, b, &corners)) << from << " to " << to;
      // A path that is found may still end early, so its last corner is compared with the goal.
      EXPECT_LT(glm::length(corners.back() - b), 0.6f) << from << " to " << to << " stops short";
    }
}

// The prologue walks a loop: the corridor from the start room to door 0 at its
// far end, and back round through the return passage to the junction near
// the corridor's start, which a panel closes until the story opens it.
TEST_F(IslandGroundTest, HotelStartRoomAndCorridorLoop) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, &hit, 5));
  EXPECT_NEAR(hit.point.y, 0, 1e-3) << "the start room's floor is at the origin";
  ObjectRef hotel = FindByName("Hotel");
  ASSERT_TRUE(hotel);
  auto slot = [&](const char* name) {
    return hotel->Find(std::string("Slots/") + name)->position();
  };
  // Adds up the straight pieces between corners; fewer than two corners give 0.
  auto length = [](const std::vector<Vec3>& c) {
    float l = 0;
    for (std::size_t i = 1; i < c.size(); ++i) l += glm::length(c[i] - c[i - 1]);
    return l;
  };
  std::vector<Vec3> corners;
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, slot("Slot_Door0"), &corners));
  EXPECT_GT(length(corners), 40) << "a long corridor";
  // Starts 1.5 beyond the door along z. If the mesh joined this point to the corridor by some
  // shortcut, the path would come out shorter than 40.
  const Vec3 behindDoor0 = slot("Slot_Door0") + Vec3(0, 0, 1.5);
  ASSERT_TRUE(NavMesh::CalculatePath(behindDoor0, slot("Slot_Trigger0"), &corners));
  EXPECT_GT(length(corners), 40) << "the way back runs the corridor's length again";
  ASSERT_TRUE(Physics::Raycast({0, 1.5f, 7.25f}, {1, 0, 0}, &hit, 5));
  EXPECT_EQ(hit.gameObject->name(), "JunctionWall") << "the junction starts closed";
  ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, FindByName("Place_Hotel")->position(), &corners))
      << "the start room leads out through the lobby";
}

TEST_F(IslandGroundTest, SeaAroundTheIsland) {
  ObjectRef sea = FindByName("Sea");
  ASSERT_TRUE(sea);
  auto* volume = sea->GetComponent<BoxCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger) << "the water is a volume the drowning can watch";
  // Takes the box as one unit high before scaling, so its top is half the world height above the
  // centre: a centre at -5 and a height of 10 would give 0.
  const float surface = sea->position().y + sea->lossyScale().y * 0.5f;
  Vec3 onMesh;
  // One point off each side of the island, at the water's surface. The search radius of 10 also
  // rules out any mesh close by.
  for (const Vec3 offshore : {Vec3(0, surface, -150), Vec3(500, surface, 250),
                              Vec3(-500, surface, 250), Vec3(0, surface, 680)}) {
    EXPECT_FALSE(NavMesh::SamplePosition(offshore, &onMesh, 10))
        << offshore.x << ", " << offshore.z << ": paths stay on land";
  }
  for (const char* name : kPlaces) EXPECT_GT(FindByName(name)->position().y, surface) << name;
}

}  // namespace
}  // namespace zarn
