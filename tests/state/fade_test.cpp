/*
 * Runs the screen fade on the game clock and compares the overlay's alpha and the transition flag
 * with a linear blend at chosen moments. Each test starts a fade directly or through the delayed
 * routine, moves time on with RunTo or the engine's own stepping, then reads the result. RunTo
 * takes a moment on the fixture's clock, not a length of time, so a fade begun later ends at its
 * own start plus its duration.
 */
#include "state/Fade.h"

#include "../GameFixture.h"
#include "state/FadeRoutine.h"

namespace zarn::testing {
namespace {

class FadeTest : public GameFixture {
 protected:
  [[nodiscard]] float Alpha() const { return fade().fadeimage->GetColor().a; }
};

struct FadeCase {
  const char* name;
  bool toBlack;
  float duration;
  double at;
  float alpha;
  bool running;
};

class FadeTimes : public FadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTimes, BlendsOverScaledFrameTime) {
  const FadeCase& c = GetParam();
  fade().CustomeFade(c.toBlack, c.duration);
  RunTo(c.at);
  EXPECT_NEAR(Alpha(), c.alpha, 1e-3) << c.name;
  EXPECT_EQ(fade().isInTransition, c.running) << c.name;
  EXPECT_EQ(fade().fadeimage->GetColor().r, 0);
}

// Alpha is at / duration towards black and 1 - at / duration towards clear: 1.0 s into a 2 s
// clearing gives 0.5. The end states are read one frame past the duration, when the flag has
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FadeTimes,
    ::testing::Values(FadeCase{"half way to black", true, 1, 0.5, 0.5f, true},
                      FadeCase{"ended one frame later", true, 1, 1 + kFrame, 1.0f, false},
                      FadeCase{"half way to clear", false, 2, 1.0, 0.5f, true},
                      FadeCase{"clear at the end", false, 2, 2 + kFrame, 0.0f, false},
                      FadeCase{"zero duration is black at once", true, 0, kFrame, 1.0f, false},
                      FadeCase{"zero duration clears at once", false, 0, kFrame, 0.0f, false}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a parameter's name.
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// A new fade jumps to its own start: from partly black to fully black,
// then clears over its full second.
TEST_F(FadeTest, ANewFadeRestartsFromItsStartValue) {
  fade().CustomeFade(true, 0.7f);
  RunTo(0.3);
  EXPECT_NEAR(Alpha(), 0.3f / 0.7f, 1e-3);
  fade().CustomeFade(false, 1);
  EXPECT_EQ(fade().transition, 1);
  engine->Step(kFrame);
  EXPECT_NEAR(Alpha(), 1 - 1.0 / 60, 1e-3);
  // This fade began at 0.3, so 0.8 is 0.5 s into it: 1 - 0.5 = 0.5.
  RunTo(0.8);
  EXPECT_NEAR(Alpha(), 0.5f, 1e-3);
  RunTo(1.3 + kFrame);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(fade().isInTransition);
}

TEST_F(FadeTest, StandsStillWhileTheGameIsFrozen) {
  fade().CustomeFade(true, 1);
  RunTo(0.25);
  Time::SetTimeScale(0);
  // At normal speed two seconds would more than finish this one-second fade.
  engine->RunFor(2);
  EXPECT_NEAR(Alpha(), 0.25f, 1e-3);
  Time::SetTimeScale(1);
}

TEST_F(FadeTest, TheLastColourStaysAfterTheFade) {
  fade().Faden(true, 0.5f);
  RunTo(3);
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(FadeTest, TheSharedRoutineFadesAfterItsDelay) {
  Transcript::Capture capture;
  ui().StartRoutine(FadeAfter(1, true, 0.5f));
  RunTo(1 - kFrame);
  EXPECT_FALSE(fade().isInTransition);
  RunTo(1);
  EXPECT_TRUE(fade().isInTransition);
  EXPECT_TRUE(fade().isShowing);
  EXPECT_EQ(fade().duration, 0.5f);
  EXPECT_TRUE(capture.Contains("fade to black over 0.5 s"));
}

}  // namespace
}  // namespace zarn::testing
