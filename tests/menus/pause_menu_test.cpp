#include "../GameFixture.h"
#include "platform/audio/AudioListener.h"
#include "player/FPSPlayer.h"

namespace zarn {
namespace {

class PauseMenuTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    At(1);
    pause().Menu_Active = true;  // as a chapter start-up does
  }
  [[nodiscard]] bool Shown(int i) { return pause().buttons[i]->activeSelf(); }
  [[nodiscard]] FPSPlayer& fps() { return *FindWithTag<FPSPlayer>("GM"); }
};

TEST_F(PauseMenuTest, OpeningFreezesTimeAndSoundAndClosingGivesThemBack) {
  pause().Pause();
  EXPECT_TRUE(pause().isOpen());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(fps().activo);
  EXPECT_TRUE(Shown(0) && Shown(1) && Shown(2));
  const double frozen = engine->time().time;
  engine->RunFor(2);
  EXPECT_DOUBLE_EQ(engine->time().time, frozen);
  pause().Pause();
  EXPECT_FALSE(pause().isOpen());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(fps().activo);
}

TEST_F(PauseMenuTest, ClosingFromTheSettingsPanelStartsOnTheMainButtonsNextTime) {
  pause().Pause();
  pause().Settings();
  EXPECT_TRUE(pause().settingsMenu->activeSelf());
  EXPECT_FALSE(Shown(0));
  pause().Pause();
  EXPECT_FALSE(pause().isOpen());
  EXPECT_FALSE(pause().settingsMenu->activeSelf());
  pause().Pause();
  EXPECT_TRUE(Shown(0) && Shown(1) && Shown(2));
  EXPECT_FALSE(pause().settingsMenu->activeSelf());
}

TEST_F(PauseMenuTest, BackFromSettingsHidesTheExtraButton) {
  pause().Pause();
  pause().buttons[3]->SetActive(true);
  pause().Settings();
  pause().Back();
  EXPECT_FALSE(pause().settingsMenu->activeSelf());
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(3));
}

TEST_F(PauseMenuTest, NotAllowedMeansNeitherOpenNorClose) {
  pause().Menu_Active = false;
  pause().Pause();
  EXPECT_FALSE(pause().isOpen());
  pause().Menu_Active = true;
  pause().Pause();
  pause().Menu_Active = false;  // a scripted sequence while open
  pause().Pause();
  EXPECT_TRUE(pause().isOpen());
}

TEST_F(PauseMenuTest, PauseWhileReadingADocumentDoesNothing) {
  notes().SetTextNote(4);
  EXPECT_FALSE(pause().Menu_Active);
  pause().Pause();
  EXPECT_FALSE(pause().isOpen());
  EXPECT_FALSE(AudioListener::pause());
  notes().CloseNote();
  EXPECT_TRUE(pause().Menu_Active);
  pause().Pause();
  EXPECT_TRUE(pause().isOpen());
}

}  // namespace
}  // namespace zarn
