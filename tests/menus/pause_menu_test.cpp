/*
 * Opens, walks through and closes the pause menu, and checks that game time, sound, player control
 * and visible panels change together. Calls reach it directly, through scripted keys and through
 * button clicks. Pause() is a toggle, so the meaning of each call depends on the ones before it,
 * and Menu_Active is the permission that both directions need. Game time stands still while the
 * menu is open, yet the engine goes on running frames, which is how menu and video still work.
 */
#include "../GameFixture.h"
#include "ads/AdMobVideo.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "player/FPSPlayer.h"

namespace zarn {
namespace {

class PauseMenuTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    At(1);
    // Without this permission Pause() does nothing, and tests that expect an open menu would fail.
    pause().Menu_Active = true;  // as a chapter start-up does
  }
  // Entries 0 to 2 are the main buttons, 3 is the extra notice and 5 holds the resolution list.
  // This reads the object's own switch and ignores its parents.
  [[nodiscard]] bool Shown(int i) { return pause().buttons[i]->activeSelf(); }
  [[nodiscard]] FPSPlayer& fps() { return *FindWithTag<FPSPlayer>("GM"); }
  [[nodiscard]] ObjectRef Base(const std::string& path) {
    return engine->scenes().Get("Base")->Find(path);
  }
};

TEST_F(PauseMenuTest, OpeningFreezesTimeAndSoundAndClosingGivesThemBack) {
  pause().Pause();
  EXPECT_TRUE(pause().isOpen());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_FALSE(fps().activo);
  EXPECT_TRUE(Shown(0) && Shown(1) && Shown(2));
  const double frozen = engine->time().time;
  // The engine runs two seconds of frames, but at time scale 0 none of it is added to game time.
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
  // From the settings panel this closes the whole menu and does not go one level back. It must
  // also put the panel away, or the next opening would show it again.
  pause().Pause();
  EXPECT_FALSE(pause().isOpen());
  EXPECT_FALSE(pause().settingsMenu->activeSelf());
  pause().Pause();
  EXPECT_TRUE(Shown(0) && Shown(1) && Shown(2));
  EXPECT_FALSE(pause().settingsMenu->activeSelf());
}

TEST_F(PauseMenuTest, BackFromSettingsHidesTheExtraButton) {
  pause().Pause();
  // Switched on by hand to stand for a notice left over from before; going back from the settings
  // has to clear it.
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
  // Taking the permission away does not close an open menu; it holds the menu in its present state
  // until the permission returns.
  pause().Menu_Active = false;  // a scripted sequence while open
  pause().Pause();
  EXPECT_TRUE(pause().isOpen());
}

TEST_F(PauseMenuTest, PauseWhileReadingADocumentDoesNothing) {
  // Opening a document takes the pause permission away and closing it gives it back, so the menu
  // needs no check of its own for documents.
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

TEST_F(PauseMenuTest, EscAndStartOpenAndCloseIt) {
  for (const char* key : {"escape", "joystick button 7"}) {
    Tap(key);
    EXPECT_TRUE(pause().isOpen()) << key;
    EXPECT_EQ(Time::timeScale(), 0) << key;
    // A tap includes letting go, so the second one counts as a new press and closes what the first
    // one opened.
    Tap(key);
    EXPECT_FALSE(pause().isOpen()) << key;
    EXPECT_EQ(Time::timeScale(), 1) << key;
  }
  pause().Menu_Active = false;
  Tap("escape");
  EXPECT_FALSE(pause().isOpen()) << "not while pausing is forbidden";
}

TEST_F(PauseMenuTest, CancelGoesBackFromTheSettingsThenResumes) {
  for (const char* cancel : {"q", "joystick button 1"}) {
    Tap("escape");
    pause().Settings();
    engine->Step(1.0 / 60);
    Tap(cancel);
    EXPECT_TRUE(pause().isOpen()) << cancel;
    EXPECT_FALSE(pause().settingsMenu->activeSelf()) << cancel;
    EXPECT_TRUE(Shown(0)) << cancel;
    // The selection must return to the first main button, so that keys and controller have
    // something to act on once the panel is gone.
    EXPECT_TRUE(EventSystem::current()->currentSelectedGameObject() == pause().buttons[0]);
    Tap(cancel);
    EXPECT_FALSE(pause().isOpen()) << cancel;
    EXPECT_EQ(Time::timeScale(), 1) << cancel;
  }
}

TEST_F(PauseMenuTest, CancelThatClosesADropDownListStaysInTheSettings) {
  Tap("escape");
  pause().Settings();
  engine->Step(1.0 / 60);
  Tap("return");  // the selected resolution list opens
  auto* list = pause().buttons[5]->GetComponent<Dropdown>();
  ASSERT_TRUE(list->IsExpanded());
  // One press must do one thing. If the menu also acted on it, the list and the settings panel
  // would close together.
  Tap("q");
  EXPECT_FALSE(list->IsExpanded());
  EXPECT_TRUE(pause().settingsMenu->activeSelf()) << "the list took that cancel";
  Tap("q");
  EXPECT_FALSE(pause().settingsMenu->activeSelf());
  EXPECT_TRUE(pause().isOpen());
}

TEST_F(PauseMenuTest, PauseButtonIsOfferedOnlyWhilePausingIsAllowedAndSitsAboveTheMenu) {
  ObjectRef button = pause().pauseButton;
  ASSERT_TRUE(button);
  // The button follows the permission frame by frame, so each change needs a step before it can be
  // seen.
  engine->Step(1.0 / 60);
  EXPECT_TRUE(button->activeSelf());
  pause().Menu_Active = false;
  engine->Step(1.0 / 60);
  EXPECT_FALSE(button->activeSelf()) << "a scripted moment: nothing to press";
  pause().Menu_Active = true;
  engine->Step(1.0 / 60);
  button->GetComponent<Button>()->Click();
  engine->Step(1.0 / 60);
  ASSERT_TRUE(pause().isOpen());
  EXPECT_TRUE(button->activeSelf());
  const Vec2 middle = RectTransform::ScreenRectOf(*button).center();
  // Asks what a press at the button's centre would hit with the menu open. A panel lying on top
  // would be returned instead.
  EXPECT_TRUE(EventSystem::current()->RaycastUI(middle) == button)
      << "the pause screen does not cover it";
}

TEST_F(PauseMenuTest, StoreAndExtraLifeAreAmongTheMainButtons) {
  pause().Pause();
  for (const char* path :
       {"/Menu/PauseCanvas/MoreButtons/Exit", "/Menu/PauseCanvas/MoreButtons/Store",
        "/Menu/PauseCanvas/MoreButtons/ExtraLife"})
    EXPECT_TRUE(Base(path)->activeInHierarchy()) << path;
  pause().Settings();
  EXPECT_FALSE(Base("/Menu/PauseCanvas/MoreButtons/Store")->activeInHierarchy());
  pause().Back();
  EXPECT_TRUE(Base("/Menu/PauseCanvas/MoreButtons/Store")->activeInHierarchy());
}

TEST_F(PauseMenuTest, AWatchedVideoGivesALifeAndSaysSo) {
  At(5);  // the video has loaded
  const int lifes = game().lifes;
  pause().Pause();
  Base("/Menu/PauseCanvas/MoreButtons/ExtraLife")->GetComponent<Button>()->Click();
  // The pause stops game time, not the engine, so a tenth of a second of frames is enough for the
  // video to start.
  engine->RunFor(0.1);
  auto* net = engine->service<ads::AdService>()->local();
  EXPECT_EQ(net->counters(ads::AdKind::Rewarded).shown, 1) << "shown while the game is paused";
  // Long enough for the video to finish and pay out. Lives are compared with the number read
  // before, so the starting count does not matter.
  engine->RunFor(10.5);
  EXPECT_EQ(game().lifes, lifes + 1);
  EXPECT_TRUE(pause().buttons[3]->activeSelf()) << "the notice";
  EXPECT_TRUE(pause().isOpen());
  EXPECT_EQ(Time::timeScale(), 0) << "still paused after the video";
  // Closing the menu also takes the notice away, so it does not greet the player at the next
  // pause.
  pause().Pause();
  EXPECT_FALSE(pause().buttons[3]->activeSelf());
}

}  // namespace
}  // namespace zarn
