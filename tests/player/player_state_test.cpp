/*
 * Puts the player through damage, running, crouching, freezing, walking, jumping and footsteps in
 * the scene that PlayerGame sets up, then checks fields, transforms and sound counts. State tests
 * call the player's or controller's methods directly and read the result at once. Movement tests
 * press keys and advance the clock with RunTo, because the rig moves only as frames run. Damage is
 * a table of cases: each row sets id and hp, applies its hits in order and compares the death
 * counts of three handlers.
 */
#include "PlayerFixture.h"
#include "player/Death_Event.h"
#include "player/Death_Event_Lab.h"
#include "player/Death_Event_SH.h"

namespace zarn::testing {
namespace {

class PlayerState : public PlayerGame {
 protected:
  // Deaths counted by the three handlers, in id order.
  [[nodiscard]] std::array<int, 3> Deaths() const {
    // The index is the player id, so {0, 1, 0} says both that the handler of id 1 ran and that the
    // other two did not.
    return {OnGM<Death_Event>().dCount, OnGM<Death_Event_SH>().dCount,
            OnGM<Death_Event_Lab>().dCount};
  }
};

struct DamageCase {
  const char* name;
  int id;
  int hp;
  std::vector<int> hits;
  // Health is not clamped at zero: 5 less a hit of 1000 must leave -995.
  int hpAfter;
  std::array<int, 3> deaths;
};

class Damage : public PlayerState, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, DispatchesToTheHandlerOfItsFamily) {
  const DamageCase& c = GetParam();
  player().id = c.id;
  player().hp = c.hp;
  // With 10 hp and hits of 10, 1 and 1000, hp goes 0, -1, -1001. Each result is at or below zero,
  // so three deaths are counted.
  for (int d : c.hits) {
    player().TakeDamage(d);
    // As after a respawn: a handler ignores calls while its player is dead.
    player().alive = true;
  }
  EXPECT_EQ(player().hp, c.hpAfter) << c.name;
  EXPECT_EQ(Deaths(), c.deaths) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Damage,
    ::testing::Values(
        DamageCase{"left alive", 0, 100, {99}, 1, {0, 0, 0}},
        DamageCase{"exactly zero is a death", 0, 100, {100}, 0, {1, 0, 0}},
        DamageCase{"every hit at or below zero dies again", 0, 10, {10, 1, 1000}, -1001, {3, 0, 0}},
        DamageCase{"a zero hit at zero dies again", 0, 0, {0}, 0, {1, 0, 0}},
        DamageCase{"the house", 1, 5, {1000}, -995, {0, 1, 0}},
        DamageCase{"the laboratory", 2, 5, {1000}, -995, {0, 0, 1}},
        DamageCase{"id 3 has no handler", 3, 5, {1000, 1000}, -1995, {0, 0, 0}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so spaces are
      // replaced. A new case name must avoid other punctuation and stay unique after the
      // replacement.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(PlayerState, RunToggleTwiceReturnsTheWalkSpeedToItsWalkingValue) {
  // 7 is neither the running nor the walking value, so the 5 and 2.3 below show that Setrun sets
  // fixed speeds instead of restoring the earlier one.
  fpc().m_WalkSpeed = 7;
  fpc().m_IsWalking = true;
  player().Setrun();
  EXPECT_TRUE(player().runing);
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 5);
  EXPECT_TRUE(fpc().m_IsWalking) << "running changes the walk speed, not the flag";
  player().Setrun();
  EXPECT_FALSE(player().runing);
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 2.3f);

  // A third call would start a run again; with runAtc false it must leave both the toggle and the
  // speed alone.
  fpc().runAtc = false;
  player().Setrun();
  EXPECT_FALSE(player().runing);
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 2.3f);
}

TEST_F(PlayerState, CrouchOnlyForTheLaboratoryPlayerWhenAllowed) {
  player().id = 2;
  player().Crouch();
  EXPECT_FALSE(player().crouch) << "not allowed yet";
  player().atc_Crouch = true;
  player().Crouch();
  EXPECT_TRUE(player().crouch);
  EXPECT_EQ(rig().localScale(), Vec3(0.4f, 0.4f, 0.4f));
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 1);
  EXPECT_FLOAT_EQ(fpc().m_RunSpeed, 2);
  player().Crouch();
  EXPECT_EQ(rig().localScale(), Vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 5);
  EXPECT_FLOAT_EQ(fpc().m_RunSpeed, 5);
  // atc_Crouch is still true here, so the refusal can only come from the id.
  player().id = 0;
  player().Crouch();
  EXPECT_FALSE(player().crouch);
}

TEST_F(PlayerState, StopMovementFreezesOnlyWithBothSpeedsZero) {
  fpc().StopMovement(0, 0);
  EXPECT_TRUE(headbob().block);
  EXPECT_FALSE(fpc().jumpAtc);
  EXPECT_TRUE(fpc().enabled()) << "the look still works while frozen";

  // Disabled by hand first, so that the check below proves the release enables the controller
  // again.
  fpc().SetEnabled(false);
  fpc().StopMovement(0, 5);
  EXPECT_FLOAT_EQ(fpc().m_WalkSpeed, 0);
  EXPECT_FLOAT_EQ(fpc().m_RunSpeed, 5);
  EXPECT_FALSE(headbob().block) << "(0, 5) is a release";
  EXPECT_TRUE(fpc().enabled());
  EXPECT_FALSE(fpc().jumpAtc) << "a release does not give the jump back";
}

TEST_F(PlayerState, ControlSwitchMovesControllerHeadbobAndWeaponLockTogether) {
  auto& fps = OnGM<FPSPlayer>();
  fps.ATCPlayer(false);
  EXPECT_FALSE(fpc().enabled());
  EXPECT_TRUE(headbob().block);
  EXPECT_TRUE(player().lockWeapon);
  EXPECT_FALSE(fps.activo);
  fps.ATCPlayer(true);
  EXPECT_TRUE(fpc().enabled());
  EXPECT_FALSE(headbob().block);
  EXPECT_FALSE(player().lockWeapon);
  EXPECT_TRUE(fps.activo);
}

TEST_F(PlayerState, WalksForwardOnTheKeysAndStopsWhenFrozen) {
  const Vec3 start = rig().position();
  input().Press(Control::Of(Key::W));
  RunTo(1);
  const Vec3 moved = rig().position() - start;
  EXPECT_GT(moved.z, 1.5f) << "facing +z, W walks forwards";
  EXPECT_NEAR(moved.x, 0, 1e-3);
  EXPECT_NEAR(rig().position().y, 0, 0.05f) << "feet stay on the floor";

  // W is still held, so standing still is the work of the zero speeds and not of missing input.
  fpc().StopMovement(0, 0);
  const Vec3 frozen = rig().position();
  // RunTo takes a point in time, not a duration: this runs half a second on from 1.
  RunTo(1.5);
  EXPECT_NEAR(glm::distance(rig().position(), frozen), 0, 1e-3);
  input().Release(Control::Of(Key::W));
}

TEST_F(PlayerState, JumpRisesAndLandsWithItsSound) {
  engine->Step(kFrame);
  input().Tap(Control::Of(Key::Space));
  RunTo(0.25);
  EXPECT_GT(rig().position().y, 0.3f);
  EXPECT_TRUE(fpc().jumping());
  RunTo(2);
  EXPECT_NEAR(rig().position().y, 0, 0.05f);
  EXPECT_FALSE(fpc().jumping());
  EXPECT_TRUE((audio().PlayCount("player_jump") > 0));
  EXPECT_TRUE((audio().PlayCount("player_land") > 0));
}

TEST_F(PlayerState, FootstepsPlayWhileWalkingFromTheSetOfTheGround) {
  input().Press(Control::Of(Key::W));
  RunTo(3);
  input().Release(Control::Of(Key::W));
  int hard = 0;
  // Steps may use any of the four clips, so their counts are added up and no single clip is
  // required.
  for (int i = 0; i < 4; ++i) hard += audio().PlayCount("player_step_hard_" + std::to_string(i));
  EXPECT_GE(hard, 2);
  EXPECT_FALSE(fpc().onTerrain);
}

}  // namespace
}  // namespace zarn::testing
