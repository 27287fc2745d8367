// The island's closing credits: three panels on their schedule, then the
// restart, which brings the title menu back.
#include "DirectorFixture.h"

namespace zarn::testing {
namespace {

using Credits = DirectorGame;

TEST_F(Credits, PanelsAtTenSixteenAndTwentyTwoThenTheRestartAtThirty) {
  struct Panel {
    int object;  // GameManager.objects
    double shown, hidden;
  };
  const Panel panels[] = {{9, 10, 15}, {10, 16, 21}, {11, 22, 27}};
  std::vector<ObjectRef> refs;
  for (const Panel& p : panels)
    refs.push_back(game().objects.at(static_cast<std::size_t>(p.object)));
  const ObjectRef oldGM = FindWithTag("GM");
  se().ShowCredits();
  auto shownAt = [&](double t) {
    std::vector<bool> on;
    RunTo(t);
    for (ObjectRef r : refs) on.push_back(r->activeSelf());
    return on;
  };
  for (std::size_t i = 0; i < std::size(panels); ++i) {
    SCOPED_TRACE(panels[i].object);
    std::vector<bool> none(3, false), only(3, false);
    only[i] = true;
    EXPECT_EQ(shownAt(panels[i].shown - 2 * kFrame), none);
    EXPECT_EQ(shownAt(panels[i].shown + 2 * kFrame), only);
    EXPECT_EQ(shownAt(panels[i].hidden - 2 * kFrame), only);
    EXPECT_EQ(shownAt(panels[i].hidden + 2 * kFrame), none);
  }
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
