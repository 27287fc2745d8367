// The island's closing credits: three panels on their schedule, then the
// restart, which brings the title menu back.
#include "DirectorFixture.h"

namespace zarn::testing {
namespace {

using Credits = DirectorGame;

TEST_F(Credits, PanelsAtTenSixteenAndTwentyTwoThenTheRestartAtThirty) {
  const ObjectRef oldGM = FindWithTag("GM");
  se().ShowCredits();
  ExpectCreditPanelsFrom(10);
  RunTo(30 - 2 * kFrame);
  EXPECT_TRUE(oldGM);
  EXPECT_TRUE(engine->scenes().IsLoaded("Island"));
  RunTo(30 + 2 * kFrame);
  EXPECT_FALSE(oldGM) << "the base scene was reloaded";
  EXPECT_FALSE(engine->scenes().IsLoaded("Island"));
  RunTo(30.2);
  EXPECT_TRUE(engine->scenes().IsLoaded("MainMenu")) << "the title menu is back";
  EXPECT_EQ(engine->faultCount(), 0);
}

// One step of the credits by its number; other numbers do nothing.
TEST_F(Credits, DisplayCreditTakesOnlyPanelsZeroToTwo) {
  for (int val : {-1, 3}) se().StartRoutine(se().DisplayCredit(0, val));
  RunTo(12);
  for (int i : {9, 10, 11})
    EXPECT_FALSE(game().objects.at(static_cast<std::size_t>(i))->activeSelf());
  EXPECT_TRUE(engine->scenes().IsLoaded("Island")) << "no restart";
}

}  // namespace
}  // namespace zarn::testing
