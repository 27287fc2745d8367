// The sea: diving in and surfacing by the player's height against the
// surface, 15 s of air, the death handler asked once the air is gone, and
// what the player sees and hears on the way.
#include "effects/Ocean.h"
#include "EffectsFixture.h"
#include "platform/audio/AudioService.h"
#include "player/Death_Event.h"
#include "player/Player.h"

namespace zarn::testing {
namespace {

// The surface as the island has it: its sea is far lower than the game's
// first one.
constexpr float kSurface = -7.6f;

class OceanTest : public EffectsTest {
 public:
  void SetUp() override {
    Load(R"(
      {"name": "GM", "tag": "GM", "components": [
        {"type": "PlayerManager", "players": ["/Player"], "player": "/Player"},
        {"type": "Death_Event", "positions": ["/Shore"], "respawnPos": "/Shore",
         "player": "/Player"}]},
      {"name": "Player", "tag": "Player", "position": [0, 0, 0],
       "components": [{"type": "Player"}]},
      {"name": "Shore", "position": [5, 0, 5]},
      {"name": "Sea", "components": [
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "AudioSource", "clip": "underwater", "loop": true, "playOnAwake": false},
        {"type": "Ocean", "obj": [null, "/Overlay"], "clips": ["dive", "surface"],
         "surfaceHeight": -7.6}]},
      {"name": "Overlay", "active": false})");
  }

  Ocean& sea() const { return On<Ocean>("/Sea"); }
  Death_Event& death() const { return On<Death_Event>("/GM"); }
  bool alive() const { return On<Player>("/Player").alive; }
  SceneObject& player() const { return Obj("/Player"); }
  int Plays(const char* clip) const {
    return engine->service<AudioService>()->recording().PlayCount(clip);
  }
  void PutAt(float height) { player().SetPosition({40, height, -200}); }
};

TEST_F(OceanTest, StartsAboveWaterWithFifteenSecondsOfAir) {
  EXPECT_FALSE(sea().under);
  EXPECT_FLOAT_EQ(sea().timeUW, 15);
  EXPECT_FLOAT_EQ(sea().underwater, 15);
  EXPECT_EQ(sea().player, ObjectRef(&player()));
  EXPECT_EQ(sea().au.size(), 2u);
  Run(30);
  EXPECT_FLOAT_EQ(sea().timeUW, 15) << "the air only runs down under water";
  EXPECT_EQ(death().dCount, 0);
}

TEST_F(OceanTest, DivingInShowsTheOverlayAndPlaysTheLoop) {
  PutAt(kSurface - 2);
  Frames(1);
  EXPECT_TRUE(sea().under);
  EXPECT_TRUE(Obj("/Overlay").activeSelf());
  EXPECT_EQ(Plays("dive"), 1);
  EXPECT_TRUE(sea().au[1]->isPlaying());
  Run(5);
  EXPECT_EQ(Plays("dive"), 1) << "one splash for one dive";
  EXPECT_NEAR(sea().timeUW, 10, 1.5 / 60);

  PutAt(kSurface + 0.5f);
  Frames(1);
  EXPECT_FALSE(sea().under);
  EXPECT_FALSE(Obj("/Overlay").activeSelf());
  EXPECT_EQ(Plays("surface"), 1);
  EXPECT_FALSE(sea().au[1]->isPlaying());
  EXPECT_FLOAT_EQ(sea().timeUW, 15);
}

TEST_F(OceanTest, FifteenSecondsUnderWaterStartsTheDeathSequence) {
  PutAt(kSurface - 10);
  Frames(1);
  ASSERT_TRUE(sea().under);
  Run(14.9);
  EXPECT_TRUE(alive());
  EXPECT_NEAR(sea().timeUW, 0.1, 1.5 / 60);
  Run(0.1);
  Frames(2);
  EXPECT_FALSE(alive()) << "drowned at 15 s";
  EXPECT_EQ(death().dCount, 1);
  // The air stays gone (just below zero) and the handler is asked again
  // every frame while the player is down there: one death all the same.
  Run(3);
  EXPECT_EQ(death().dCount, 1);
  EXPECT_LE(sea().timeUW, 0);
  EXPECT_GT(sea().timeUW, -1.0 / 60);
  EXPECT_TRUE(sea().under);
  // The respawn, 8.2 s after the death, puts the player on the shore:
  // breathing again, and no second death from the ask still on its way
  // in the frame the player came back to life.
  Run(5.5);
  EXPECT_EQ(player().position(), Vec3(5, 0, 5));
  EXPECT_FALSE(sea().under);
  EXPECT_FLOAT_EQ(sea().timeUW, 15);
  EXPECT_FALSE(Obj("/Overlay").activeSelf());
  EXPECT_EQ(Plays("surface"), 1);
  Run(20);
  EXPECT_TRUE(alive());
  EXPECT_EQ(death().dCount, 1);
}

TEST_F(OceanTest, SurfacingAtFourteenPointNineRefillsTheAir) {
  PutAt(kSurface - 10);
  Frames(1);
  Run(14.9);
  PutAt(kSurface + 1);
  Frames(1);
  EXPECT_FALSE(sea().under);
  EXPECT_FLOAT_EQ(sea().timeUW, 15);
  Run(5);
  EXPECT_TRUE(alive());
  // A second dive has the whole 15 s again.
  PutAt(kSurface - 10);
  Frames(1);
  Run(14.9);
  EXPECT_TRUE(alive());
  Run(0.2);
  EXPECT_FALSE(alive());
  EXPECT_EQ(death().dCount, 1);
}

TEST_F(OceanTest, ExactlyAtTheSurfaceNeitherDivesInNorSurfaces) {
  PutAt(kSurface);
  Run(2);
  EXPECT_FALSE(sea().under);
  EXPECT_EQ(Plays("dive"), 0);

  PutAt(kSurface - 1);
  Frames(1);
  ASSERT_TRUE(sea().under);
  PutAt(kSurface);
  Run(2);
  EXPECT_TRUE(sea().under) << "still under water";
  EXPECT_EQ(Plays("surface"), 0);
  EXPECT_NEAR(sea().timeUW, 13, 2.0 / 60);
}

TEST_F(OceanTest, TheAirStopsWithTheGame) {
  PutAt(kSurface - 3);
  Frames(1);
  Time::SetTimeScale(0);  // the pause menu
  Frames(20 * 60);
  EXPECT_FLOAT_EQ(sea().timeUW, 15);
  EXPECT_TRUE(alive());
  Time::SetTimeScale(1);
}

// The island's title-menu path leaves the registry without a rig: the sea
// takes the one that is on.
TEST_F(EffectsTest, OceanWithoutARegisteredRigTakesTheRigThatIsOn) {
  Load(R"(
    {"name": "GM", "tag": "GM", "components": [
      {"type": "PlayerManager", "players": ["/Rig0"], "player": null},
      {"type": "Death_Event"}]},
    {"name": "Rig1", "tag": "Player", "active": false, "position": [0, 10, 0]},
    {"name": "Rig0", "tag": "Player", "position": [0, 10, 0]},
    {"name": "Sea", "components": [
      {"type": "AudioSource", "playOnAwake": false}, {"type": "AudioSource", "playOnAwake": false},
      {"type": "Ocean", "obj": [null, "/Overlay"], "clips": ["dive", "surface"],
       "surfaceHeight": 0}]},
    {"name": "Overlay", "active": false})");
  EXPECT_EQ(On<Ocean>("/Sea").player, ObjectRef(&Obj("/Rig0")));
  Obj("/Rig0").SetPosition({0, -1, 0});
  Frames(1);
  EXPECT_TRUE(On<Ocean>("/Sea").under);
}

TEST(OceanDefaults, TheFirstSeaLayAt49AndAHalf) {
  Ocean o;
  EXPECT_FLOAT_EQ(o.surfaceHeight, 49.5f);
}

}  // namespace
}  // namespace zarn::testing
