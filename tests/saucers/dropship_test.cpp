// The dropship over flat ground, stepped at 60 frames per second: the
// approach, the probe, the three aliens and the departure.
#include <algorithm>
#include <string>
#include <vector>

#include "SaucerFixture.h"
#include "platform/core/Transcript.h"
#include "platform/physics/BoxCollider.h"
#include "saucers/Zarn_Patrol.h"

namespace zarn::testing {
namespace {

class Dropship : public SaucerGame {
 protected:
  [[nodiscard]] std::vector<ObjectRef> Aliens() const { return FindAllWithTag("Alien"); }
  [[nodiscard]] bool AlarmOn() const { return object(11).activeSelf(); }
  static long ProbeLines(const Transcript::Capture& c) {
    return std::count_if(c.lines().begin(), c.lines().end(),
                         [](const std::string& l) { return l.find("probe") != std::string::npos; });
  }
};

// From 90 m over the player it comes straight down to 40 m, finds the
// ground and drops an alien at each drop point 3 s apart, every one facing
// as point 0 does; the red light goes off at 20 s, it leaves at 22 s and is
// gone 3 s after that.
TEST_F(Dropship, DropsThreeAliensThreeSecondsApartThenLeavesAndIsRemoved) {
  Transcript::Capture capture;
  SceneObject& saucer = Spawn("Dropship", {0, 90, 0});
  auto& ship = Of<Zarn_Patrol>(saucer);
  ObjectRef self = ObjectRef(&saucer);
  ASSERT_TRUE(StepUntil([&] { return ship.spawning; }, 5));
  EXPECT_EQ(ProbeLines(capture), 0) << "ground under the probe is nothing to log";
  EXPECT_NEAR(saucer.position().y, 40, 20.0 / 60) << "stopped as soon as it came within 40";
  EXPECT_TRUE(ship.stop);
  EXPECT_FALSE(ship.moving);
  EXPECT_TRUE(AlarmOn());
  EXPECT_TRUE(ship.objects[0]->activeSelf()) << "the red light";
  Mark();

  // Followed no more once the drop has begun.
  const Vec3 hover = saucer.position();
  rig().SetPosition({0, 0, 60});
  struct Drop {
    double at;
    int point;
  };
  const Drop drops[] = {{0, 0}, {3, 1}, {6, 2}};
  for (const Drop& d : drops) {
    SCOPED_TRACE(d.point);
    RunTo(d.at - kFrame / 2);
    EXPECT_EQ(Aliens().size(), static_cast<std::size_t>(d.point));
    RunTo(d.at + 2.5 * kFrame);  // a step to start the drop, one to make the copy
    std::vector<ObjectRef> aliens = Aliens();
    ASSERT_EQ(aliens.size(), static_cast<std::size_t>(d.point + 1));
    const SceneObject& alien = *aliens.back();
    EXPECT_NEAR(glm::distance(alien.position(), ship.positions[d.point]->position()), 0, 1e-4);
    EXPECT_LT(Angle(alien.rotation(), ship.positions[0]->rotation()), 0.01f);
  }
  EXPECT_EQ(ship.aliensSp, 3);
  EXPECT_EQ(saucer.position(), hover);

  RunTo(20 - 2 * kFrame);
  EXPECT_TRUE(ship.objects[0]->activeSelf());
  RunTo(20 + 2 * kFrame);
  EXPECT_FALSE(ship.objects[0]->activeSelf()) << "the red light off at 20 s";
  RunTo(22 - 2 * kFrame);
  EXPECT_FALSE(ship.back);
  ASSERT_TRUE(StepUntil([&] { return ship.back; }, 1));
  EXPECT_NEAR(Now(), 22, 1.5 * kFrame);

  // Its first frame away still at the old speed, 200 from the next.
  const float x0 = saucer.position().x;
  engine->Step(kFrame);
  EXPECT_NEAR(saucer.position().x - x0, 20.0 / 60, 1e-3);
  EXPECT_TRUE(ship.goBack);
  EXPECT_FLOAT_EQ(ship.speed, 200);
  Mark();
  const float x1 = saucer.position().x;
  engine->Step(kFrame);
  EXPECT_NEAR(saucer.position().x - x1, 200.0 / 60, 1e-3);
  EXPECT_FLOAT_EQ(saucer.position().y, hover.y);
  EXPECT_FLOAT_EQ(saucer.position().z, hover.z);

  RunTo(3 - 2 * kFrame);
  EXPECT_TRUE(self);
  RunTo(3 + 2 * kFrame);
  EXPECT_FALSE(self) << "removed 3 s after it began to leave";
  EXPECT_EQ(Aliens().size(), 3u) << "the aliens stay";
  EXPECT_EQ(engine->faultCount(), 0);
}

// While it approaches it follows the player; at exactly 40 m it neither
// comes nearer nor probes.
TEST_F(Dropship, FollowsThePlayerAndDoesNothingAtExactlyForty) {
  SceneObject& saucer = Spawn("Dropship", {0, 90, 0});
  auto& ship = Of<Zarn_Patrol>(saucer);
  RunTo(1);
  rig().SetPosition({100, 0, 0});
  RunTo(3);
  EXPECT_GT(saucer.position().x, 20) << "it turned after the player";
  EXPECT_FALSE(ship.spawning);

  saucer.SetPosition({100, 40, 0});
  for (int i = 0; i < 30; ++i) engine->Step(kFrame);
  EXPECT_EQ(saucer.position(), Vec3(100, 40, 0));
  EXPECT_FALSE(ship.spawning);
  EXPECT_FALSE(ship.moving);
  EXPECT_FALSE(AlarmOn()) << "no probing at 40";
  EXPECT_TRUE(Aliens().empty());
}

// A probe that meets a roof first sends the saucer sliding along the
// world's forward axis, however far from the player that takes it, until
// the ground is under it. The roof is named once in the log, not on each
// of the frames the probe meets it.
TEST_F(Dropship, SlidesForwardOffARoofUntilItsProbeFindsTheGround) {
  Transcript::Capture capture;
  SceneObject& roof = engine->CreateObject("Roof");
  roof.SetPosition({0, 10, 0});
  roof.AddComponent<BoxCollider>().size = {100, 1, 100};
  SceneObject& saucer = Spawn("Dropship", {0, 90, 0});
  auto& ship = Of<Zarn_Patrol>(saucer);
  ASSERT_TRUE(StepUntil([&] { return ship.moving; }, 5));
  EXPECT_FALSE(ship.spawning);
  ASSERT_TRUE(StepUntil([&] { return ship.spawning; }, 5));
  EXPECT_FALSE(ship.moving);
  EXPECT_GT(saucer.position().z, 50) << "past the roof's edge";
  EXPECT_LT(saucer.position().z, 50 + 2 * 20.0 / 60);
  EXPECT_NEAR(saucer.position().x, 0, 1e-4) << "along the world's forward axis only";
  EXPECT_GT(glm::distance(saucer.position(), rig().position()), 40);
  EXPECT_EQ(ProbeLines(capture), 1);
  EXPECT_TRUE(capture.Contains("probe met Roof")) << "what it met is named";
  RunTo(Now() + 0.1);
  EXPECT_EQ(Aliens().size(), 1u);
}

}  // namespace
}  // namespace zarn::testing
