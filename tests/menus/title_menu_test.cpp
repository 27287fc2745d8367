/*
 * Plays the real game's title screen against the clock and checks what is shown, which chapter is
 * set and which rig is put in play. At takes times counted from the start of the run, so each test
 * calls it in rising order and a press between two calls happens at the earlier time. The first
 * fixture calls the menu's methods directly. The second goes through the buttons, the keys and the
 * current selection, and so also covers whether a button takes input at all.
 */
#include "../GameFixture.h"
#include "platform/audio/AudioService.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "player/Death_Event.h"
#include "state/Fade.h"
#include "state/PlayerManager.h"

namespace zarn {
namespace {

using TitleMenuTest = testing::GameFixture;

TEST_F(TitleMenuTest, OpeningSequenceRunsOnItsTimes) {
  // The times lie 0.1 s to either side of a change: 2.9 and 3.1 enclose the warning's appearance
  // at 3 s. Rows that share a time look at several objects in the same state, and the rows must
  // stay in time order.
  struct {
    double t;
    const char* path;
    bool active;
  } steps[] = {
      {2.9, "/Canvas/Warning", false},          {3.1, "/Canvas/Warning", true},
      {7.9, "/Canvas/Warning", true},           {8.1, "/Canvas/Warning", false},
      {17.9, "/Canvas/TitleLogo", false},       {18.1, "/Canvas/TitleLogo", true},
      {18.1, "/Canvas/Copyright", true},        {19.9, "/Canvas/MainButtons/Play", false},
      {20.1, "/Canvas/MainButtons/Play", true}, {20.1, "/Canvas/Back", false},
  };
  for (const auto& s : steps) {
    At(s.t);
    EXPECT_EQ(Active(s.path), s.active) << s.path << " at " << s.t;
  }
  EXPECT_NE(Text("/Canvas/Warning/WarningText").find("WARNING! This game contains flashing"),
            std::string::npos);
}

TEST_F(TitleMenuTest, LogoComesAtNineAndItsObjectGoesAtSixteen) {
  At(8.9);
  // The component pointer is used only up to 9.1 s. After 16 s its object is gone, so the last
  // check asks the menu's own reference instead of this pointer.
  auto* logo = title().logo.get();
  ASSERT_NE(logo, nullptr);
  EXPECT_FALSE(logo->enabled());
  At(9.1);
  EXPECT_TRUE(logo->enabled());
  At(16.1);
  EXPECT_FALSE(title().logoGo) << "destroyed";
}

// The choice at 5 s starts a second sequence that behaves like one begun at 6 s: its warning comes
// at 6 + 3 = 9, goes at 6 + 8 = 14, and its buttons come at 6 + 20 = 26. The first sequence keeps
// its own times of 8 and 20 s, so both act on the same objects in turn.
TEST_F(TitleMenuTest, LanguageButtonRestartsTheSequenceWithoutStoppingTheFirst) {
  At(5);
  title().SpanishBtn();
  title().EnglishBtn();  // the second choice is ignored
  EXPECT_EQ(game().lang, 1);
  EXPECT_EQ(engine->prefs().GetInt("lang", -1), 1);
  At(5.4);
  EXPECT_FALSE(Active("/Canvas/Languages/English"));
  EXPECT_FALSE(Active("/Canvas/Languages/Spanish"));
  At(8.1);
  EXPECT_FALSE(Active("/Canvas/Warning")) << "the first sequence hides it at 8 s";
  At(9.1);
  EXPECT_TRUE(Active("/Canvas/Warning")) << "the second shows it again at 9 s";
  EXPECT_NE(Text("/Canvas/Warning/WarningText").find("ADVERTENCIA"), std::string::npos);
  At(14.1);
  EXPECT_FALSE(Active("/Canvas/Warning"));
  At(20.1);
  EXPECT_TRUE(Active("/Canvas/MainButtons/Play")) << "the first sequence's buttons at 20 s";
  EXPECT_EQ(Text("/Canvas/MainButtons/Play/Label"), "Jugar");
  // Play hides the buttons the first sequence has just shown; without this their return at 26 s
  // could not be seen.
  title().PlayButton();
  At(21);
  EXPECT_FALSE(Active("/Canvas/MainButtons/Play"));
  At(26.1);
  EXPECT_TRUE(Active("/Canvas/MainButtons/Play")) << "and the second's at 26 s";
}

TEST_F(TitleMenuTest, LanguageOutsideTheTableKeepsTheSceneTexts) {
  At(1);
  // Set before the warning's time of 3 s, so that the texts written from then on meet a language
  // without an entry.
  game().lang = 7;
  At(20.1);
  EXPECT_EQ(Text("/Canvas/Warning/WarningText"), "");
  EXPECT_EQ(Text("/Canvas/MainButtons/Play/Label"), "Play") << "the scene's caption";
  EXPECT_EQ(Text("/Canvas/MainButtons/Options/Settings/Label"), "Settings");
  // A marker text: it tells an introduction left alone from one overwritten with an empty string.
  title().textIntro->SetText("scene text");
  title().PlayButton();
  At(20.8);
  title().SetDifficulty(0);
  At(23);
  EXPECT_TRUE(Active("/Canvas/Intro"));
  EXPECT_EQ(Text("/Canvas/Intro/IntroText"), "scene text");
  EXPECT_EQ(Text("/Canvas/SkipButton/Label"), "SKIP");
}

// The repeated presses come at 20.3 s, while the buttons are still shown, and at 21 s, when they
// are already hidden. Neither may start the chapter choice again.
TEST_F(TitleMenuTest, PlayIsIgnoredAfterTheFirstPress) {
  At(20.1);
  title().PlayButton();
  At(20.3);
  title().PlayButton();
  At(21);
  title().PlayButton();
  At(22);
  EXPECT_FALSE(Active("/Canvas/MainButtons/Play"));
  EXPECT_EQ(game().chapter, 2);
  // One ChapterSelect only: the difficulty panel came once and stays.
  EXPECT_TRUE(Active("/Canvas/DifficultyMenu"));
}

TEST_F(TitleMenuTest, ChapterOneAddsTheHouseWithTheGirlAtHerRespawnPoint) {
  At(20.1);
  title().Sofia00Chapter();
  // If this press counted, the chapter would become 0 and the girl's rig would no longer be the
  // player.
  title().DavidChapter();  // once per visit: ignored
  EXPECT_EQ(game().chapter, 1);
  auto* pm = PlayerManager::instance.get();
  ASSERT_NE(pm, nullptr);
  EXPECT_TRUE(pm->player == pm->players[1]);
  EXPECT_TRUE(pm->players[1]->activeSelf());
  auto* death = FindWithTag<Death_Event>("GM");
  ObjectRef point = death->positions[11];
  EXPECT_TRUE(death->player == pm->players[1]);
  // The rig and object 13 are both moved to the respawn point; the tolerance allows for float
  // rounding in the positions.
  EXPECT_NEAR(pm->players[1]->position().x, point->position().x, 1e-4);
  EXPECT_NEAR(game().objects[13]->position().x, point->position().x, 1e-4);
  At(20.3);
  title().SetDifficulty(2);
  At(22.5);
  title().SkipEvent();
  // The skip at 22.5 s loads the house 3 s later, between 25.4 and 25.6. The menu scene is still
  // needed until then and is gone by 27.6, about 5 s after the skip.
  At(25.4);
  EXPECT_FALSE(engine->scenes().IsLoaded("SofiaHouse"));
  At(25.6);
  EXPECT_TRUE(engine->scenes().IsLoaded("SofiaHouse"));
  EXPECT_EQ(admob().showRequests, 1) << "launched through the skip button";
  At(27.6);
  EXPECT_FALSE(engine->scenes().IsLoaded("MainMenu"));
}

// Each chapter button switches the other rig off, puts its own rig in play
// and moves only the girl of the house chapter; the laboratory's is silent.
TEST_F(TitleMenuTest, EachChapterButtonPutsItsRigInPlay) {
  struct {
    void (Screen_Title_Menu::*press)();
    // A playerRig of -1 means that the chapter leaves both player references empty.
    int chapter, offRig, playerRig;
    bool click;
  } cases[] = {
      {&Screen_Title_Menu::DavidChapter, 0, 1, -1, true},
      {&Screen_Title_Menu::Sofia00Chapter, 1, 0, 1, true},
      {&Screen_Title_Menu::Sofia01Chapter, 2, 0, 2, false},
  };
  At(20.1);
  auto* pm = PlayerManager::instance.get();
  auto* death = FindWithTag<Death_Event>("GM");
  ASSERT_TRUE(pm && death);
  RecordingAudioBackend& rec = audio();
  const std::string click = effects().sounds[18]->name;
  for (const auto& c : cases) {
    // Each case needs a fresh start: with chapterSelected still set, the second and third presses
    // would be ignored. Switching all rigs on and clearing both player references makes sure that
    // what is checked below comes from this press.
    title().chapterSelected = false;
    for (ObjectRef rig : pm->players) rig->SetActive(true);
    pm->player = death->player = ObjectRef{};
    ObjectRef piece = game().objects[13];
    // x = 1 marks the piece as unmoved. Only chapter 1 may change it, which the comparison below
    // reads back exactly.
    piece->SetPosition({1, 2, 3});
    // The recorder's count runs on across the cases, so only the difference belongs to this press.
    const int clicks = rec.PlayCount(click);
    (title().*c.press)();
    EXPECT_EQ(game().chapter, c.chapter);
    EXPECT_FALSE(pm->players[c.offRig]->activeSelf()) << c.chapter;
    const ObjectRef want = c.playerRig < 0 ? ObjectRef{} : pm->players[c.playerRig];
    EXPECT_TRUE(pm->player == want) << c.chapter;
    EXPECT_TRUE(death->player == want) << c.chapter;
    EXPECT_EQ(piece->position().x == 1, c.chapter != 1) << c.chapter;
    EXPECT_EQ(rec.PlayCount(click) - clicks, c.click ? 1 : 0) << c.chapter;
  }
}

TEST_F(TitleMenuTest, RoutinesStillWaitingWhenTheSceneGoesDoNotAct) {
  At(20.1);
  title().PlayButton();
  At(20.8);
  title().SetDifficulty(1);
  At(23);
  title().SkipEvent();
  // Makes sure that the menu really has a fader of its own; without one the checks at the end
  // would prove nothing.
  Fade* fader = FindComponent<Screen_Title_Menu>()->menuManager->GetComponent<Fade>();
  ASSERT_NE(fader, nullptr);
  At(28.5);
  EXPECT_FALSE(engine->scenes().IsLoaded("MainMenu"));
  EXPECT_EQ(FindComponent<Screen_Title_Menu>(), nullptr);
  // The fade from black 6 s after the skip was the menu's own: it never runs,
  // and the game's fader is left to the chapter.
  auto* gmFade = FindWithTag<Fade>("GM");
  // The skip at 23 s puts the menu's fade at 29 s. The scene is already gone at 28.5, and the look
  // at 30 s comes after the moment when the fade would have run.
  At(30);
  EXPECT_FALSE(gmFade->isInTransition);
  EXPECT_EQ(engine->faultCount(), 0);
}

TEST_F(TitleMenuTest, ControlsScreenWritesBothColumns) {
  At(20.1);
  title().ControlsButton();
  At(20.4);
  EXPECT_TRUE(Active("/Canvas/ControlsPanel"));
  EXPECT_TRUE(Active("/Canvas/Back"));
  EXPECT_FALSE(Active("/Canvas/MainButtons/Play"));
  EXPECT_EQ(Text("/Canvas/ScreenTitle"), "CONTROLS");
  const std::string keys = Text("/Canvas/ControlsPanel/Keys");
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(keys.rfind("\tW | UP\r\n", 0), 0u) << keys;
  EXPECT_NE(keys.find("\tESC | START"), std::string::npos);
  EXPECT_NE(Text("/Canvas/ControlsPanel/Actions").find("\tPAUSE MENU"), std::string::npos);
  title().CloseButton();
  At(20.6);
  EXPECT_FALSE(Active("/Canvas/ControlsPanel"));
  EXPECT_TRUE(Active("/Canvas/MainButtons/Play"));
  EXPECT_FALSE(Active("/Canvas/Back"));
}

class TitleInputTest : public testing::GameFixture {
 protected:
  // The path must name an existing object that has a Button, since neither lookup is checked.
  void Click(const std::string& path) { MenuObject(path)->GetComponent<Button>()->Click(); }
  [[nodiscard]] ObjectRef Selected() { return EventSystem::current()->currentSelectedGameObject(); }
};

// Until they are hidden 0.5 s later the main buttons are still on screen; a
// second panel must not open beside the difficulty choice, and a language
// button must not replay the opening over it.
TEST_F(TitleInputTest, AfterPlayTheMainAndLanguageButtonsTakeNoInput) {
  At(20.1);
  Click("/Canvas/MainButtons/Play");
  for (const char* other : {"/Canvas/MainButtons/Options/Settings", "/Canvas/MainButtons/Credits",
                            "/Canvas/Languages/Spanish", "/Canvas/MainButtons/Exit"})
    Click(other);
  // The Exit click above would have asked the engine to quit, and the Spanish click would have set
  // langSelected.
  EXPECT_FALSE(engine->quitRequested());
  EXPECT_FALSE(title().langSelected);
  // Play was clicked at 20.1 s, so the buttons go at 20.6; these two looks enclose that moment.
  At(20.55);
  EXPECT_TRUE(Active("/Canvas/MainButtons/Play")) << "hidden at the usual time";
  At(20.65);
  EXPECT_FALSE(Active("/Canvas/MainButtons/Play"));
  At(21);
  EXPECT_FALSE(Active("/Canvas/Settings"));
  EXPECT_FALSE(Active("/Canvas/CreditsPanel"));
  EXPECT_TRUE(Active("/Canvas/DifficultyMenu"));
  EXPECT_TRUE(Selected() == MenuObject("/Canvas/DifficultyMenu/Easy"));
}

// The choice at 5 s makes the second sequence show the main buttons at 26 s, in the middle of the
// introduction. The skip button is looked at just before, at 25.9, and must still hold the
// selection at 26.1.
TEST_F(TitleInputTest, AnEarlierLanguageChoiceDoesNotTakeTheSelectionFromTheIntroduction) {
  At(5);
  Click("/Canvas/Languages/Spanish");
  At(20.1);
  Click("/Canvas/MainButtons/Play");
  At(20.8);
  Click("/Canvas/DifficultyMenu/Normal");
  At(25.9);
  ASSERT_TRUE(Active("/Canvas/SkipButton"));
  At(26.1);
  EXPECT_TRUE(Active("/Canvas/MainButtons/Play")) << "the second sequence's buttons, on time";
  EXPECT_TRUE(Selected() == MenuObject("/Canvas/SkipButton"));
  // Enter acts on the selected object, so this shows that the selection also works and is not
  // merely reported.
  Tap("return");
  EXPECT_FALSE(Active("/Canvas/SkipButton")) << "Enter skips the introduction";
}

TEST_F(TitleInputTest, CancelIsTheBackButtonOfEverySubScreenAndBackRestoresTheTitle) {
  At(20.1);
  const std::string before = Text("/Canvas/ScreenTitle");
  struct {
    const char* button;
    const char* panel;
  } screens[] = {{"/Canvas/MainButtons/Options/Controls", "/Canvas/ControlsPanel"},
                 {"/Canvas/MainButtons/Credits", "/Canvas/CreditsPanel"},
                 {"/Canvas/MainButtons/Options/Settings", "/Canvas/Settings"}};
  // Each pass must end back on the title, because the next one clicks a main button. Waits are
  // relative here, as the loop has no fixed times. The heading is restored at once on cancel,
  // while the main buttons are given 0.2 s to return.
  for (const auto& s : screens) {
    Click(s.button);
    engine->RunFor(0.3);
    ASSERT_TRUE(Active(s.panel)) << s.panel;
    Tap("q");
    EXPECT_FALSE(Active(s.panel)) << s.panel;
    EXPECT_EQ(Text("/Canvas/ScreenTitle"), before) << s.panel;
    engine->RunFor(0.2);
    EXPECT_TRUE(Active("/Canvas/MainButtons/Play")) << s.panel;
  }
}

TEST_F(TitleInputTest, TheSelectedCaptionIsColoured) {
  At(20.1);
  auto colour = [&](const char* path) { return MenuObject(path)->GetComponent<UIText>()->color; };
  EXPECT_TRUE(Selected() == MenuObject("/Canvas/MainButtons/Play"));
  const Color teal{37 / 255.0f, 89 / 255.0f, 113 / 255.0f, 1};
  EXPECT_EQ(colour("/Canvas/MainButtons/Play/Label"), teal);
  // Moving the selection has to do two things: colour the new caption and turn the old one back to
  // white.
  EventSystem::current()->SetSelectedGameObject(MenuObject("/Canvas/MainButtons/Credits"));
  EXPECT_EQ(colour("/Canvas/MainButtons/Credits/Label"), teal);
  EXPECT_EQ(colour("/Canvas/MainButtons/Play/Label"), (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace zarn
