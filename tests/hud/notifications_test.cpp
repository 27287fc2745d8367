/*
 * Checks when the notification box appears, what it says and when it goes. SetNotification takes
 * an id, a delay and a duration; the box shows after the delay and hides once the duration has
 * passed too. Requests run side by side, so the hiding of one also ends what another has shown.
 * The last test looks at the text table without a scene.
 */
#include "hud/Notifications.h"

#include "../GameFixture.h"
#include "hud/NotificationTexts.h"

namespace zarn::testing {
namespace {

class NotificationsTest : public GameFixture {
 protected:
  [[nodiscard]] const std::string& Text() const { return notifications().notification->text(); }
  [[nodiscard]] bool BoxShown() const { return notifications().notificationBox->activeSelf(); }
};

TEST_F(NotificationsTest, TheFallbackShowsAfterTenSecondsAndHidesAtSeventeen) {
  Transcript::Capture capture;
  notifications().SetNotification(2, 10, 7);
  // Checked one frame before and then at each limit: shown at 10 s, hidden at 10 + 7 = 17 s.
  RunTo(10 - kFrame);
  EXPECT_FALSE(BoxShown());
  RunTo(10);
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(Text(), "Go back to the Communications Building.");
  RunTo(17 - kFrame);
  EXPECT_TRUE(BoxShown());
  RunTo(17);
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(capture.Contains("notification shown: \"Go back to the Communications Building.\""));
  EXPECT_TRUE(capture.Contains("notification hidden"));
}

// A game language, a notification id and the exact text expected for the pair.
struct LangCase {
  int lang;
  int id;
  const char* text;
};

class NotificationLanguage : public NotificationsTest,
                             public ::testing::WithParamInterface<LangCase> {};

TEST_P(NotificationLanguage, PicksTheTextByLanguage) {
  game().lang = GetParam().lang;
  notifications().SetNotification(GetParam().id, 0, 5);
  // With a delay of 0 the text is there after a single frame.
  engine->Step(kFrame);
  EXPECT_EQ(Text(), GetParam().text);
  // The component keeps the raw language: for 2 it shows Spanish but still holds 2.
  EXPECT_EQ(notifications().lang, GetParam().lang);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotificationLanguage,
    ::testing::Values(LangCase{0, 13, "Go back to the Communications Building."},
                      LangCase{1, 13, "Regresa a la Cabina."},
                      LangCase{0, 1, "Activate the Communications Towers."},
                      LangCase{1, 1, "Activa la Torre de Comunicaciones Uno."},
                      // Any value but 0 counts as Spanish here.
                      LangCase{2, 18, "Ayuda a Sofía. Destruye los ZARNS que la buscan."},
                      LangCase{0, 24,
                               "Find the two symbols in the orphanage and record them with the "
                               "camera."}));

// The first request hides the box at 0 + 7 = 7 s. The second, made at 3 s, would last until 10 s,
// but it neither cancels that hiding nor brings the box back, so the box is still gone at 9 s.
TEST_F(NotificationsTest, OverlappingRequestsHideTheBoxEarly) {
  notifications().SetNotification(7, 0, 7);
  RunTo(3);
  notifications().SetNotification(9, 0, 7);
  RunTo(3.1);
  EXPECT_EQ(Text(), "Turn on the electrical panels.");
  RunTo(7 + kFrame);
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(Text(), "");
  RunTo(9);
  EXPECT_FALSE(BoxShown());
}

// Id 30 has no text, so the label is left alone, here empty, while the box keeps its usual times:
// shown at 1 s, hidden at 1 + 2 = 3 s.
TEST_F(NotificationsTest, AnIdOutsideTheTableShowsTheBoxWithWhatItHolds) {
  notifications().SetNotification(30, 1, 2);
  RunTo(1);
  EXPECT_TRUE(BoxShown());
  EXPECT_EQ(Text(), "");
  RunTo(3);
  EXPECT_FALSE(BoxShown());
}

using NotificationTexts = BuiltInTexts;

TEST_F(NotificationTexts, EveryIdHasBothLanguages) {
  for (int lang : {0, 1})
    for (int id = 0; id < kNotificationCount; ++id)
      EXPECT_FALSE(NotificationText(lang, id).empty()) << lang << " " << id;
  // Ids 16 and 2 share one English text, and id 25 lies past the table and reads as empty.
  EXPECT_EQ(NotificationText(0, 16), NotificationText(0, 2));
  EXPECT_TRUE(NotificationText(0, 25).empty());
}

}  // namespace
}  // namespace zarn::testing
