/*
 * Drives the UI component of the base scene along the game clock and reads back its text lines and
 * the objects it switches. Timed requests carry a delay, and the text lines also a display time;
 * RunTo then stops one frame before and exactly at the moment of change. Requests do not know of
 * each other, so the clearing of an earlier one also wipes a later one's text. A parameterised
 * fixture repeats the hint and final panel checks for three language values.
 */
#include "hud/UI.h"

#include "../GameFixture.h"

namespace zarn::testing {
namespace {

class UITest : public GameFixture {
 protected:
  // The lists are replaced after the base set-up, which has to come first because ui() needs the
  // running scene. The expected strings then do not depend on the scene's own lists.
  void SetUp() override {
    GameFixture::SetUp();
    ui().messages = {"door warning", "aviso de puerta", "third"};
    ui().subtitles = {"first line", "second line"};
  }
  [[nodiscard]] const std::string& Message() const { return ui().txt_Message->text(); }
  [[nodiscard]] const std::string& Subtitle() const { return ui().txt_Subtitle->text(); }
};

TEST_F(UITest, AMessageShowsAfterItsDelayAndClearsAfterItsTime) {
  // Entry 1 is due at 3 and cleared at 3 + 8 = 11; the checks one frame earlier catch a change
  // that comes too soon.
  ui().SetTxt_Message(1, 3, 8);
  RunTo(3 - kFrame);
  EXPECT_EQ(Message(), "");
  RunTo(3);
  EXPECT_EQ(Message(), "aviso de puerta");
  RunTo(11 - kFrame);
  EXPECT_EQ(Message(), "aviso de puerta");
  RunTo(11);
  EXPECT_EQ(Message(), "");
}

// The first request's clearing empties the line 2 s before the second's time.
TEST_F(UITest, OverlappingMessagesCutEachOtherShort) {
  ui().SetTxt_Message(0, 0, 8);
  RunTo(2);
  ui().SetTxt_Message(2, 0, 8);
  RunTo(2.1);
  EXPECT_EQ(Message(), "third");
  RunTo(8 + kFrame);
  EXPECT_EQ(Message(), "");
  // The second request's own clearing was due at 2 + 8 = 10; it finds the line already empty.
  RunTo(10.05);
  EXPECT_EQ(Message(), "");
}

TEST_F(UITest, TheSubtitleLineWorksTheSameWay) {
  ui().SetTxt_Subtitle(0, 1, 4);
  // Due from 3 to 7, but the first request's clearing at 1 + 4 = 5 cuts it short.
  ui().SetTxt_Subtitle(1, 3, 4);
  RunTo(1);
  EXPECT_EQ(Subtitle(), "first line");
  RunTo(3);
  EXPECT_EQ(Subtitle(), "second line");
  RunTo(5);
  EXPECT_EQ(Subtitle(), "");
}

TEST_F(UITest, AMessageOutsideTheListShowsNothingAndClearsNothing) {
  ui().txt_Message->SetText("kept");
  // The list has three entries, so 9 is out of range. By 3 s a clearing due at 1 s would have
  // wiped the text.
  ui().SetTxt_Message(9, 0, 1);
  RunTo(3);
  EXPECT_EQ(Message(), "kept");
}

TEST_F(UITest, OneElementLeavesTheOthersAlone) {
  ASSERT_EQ(ui().uiElements.size(), 2u);
  // Switched off by hand so that a request reaching the wrong element would show. Element 1 is
  // expected to be off already.
  ui().uiElements[0]->SetActive(false);
  ui().UIOneElementATC(2, true, 1);
  RunTo(2 - kFrame);
  EXPECT_FALSE(ui().uiElements[1]->activeSelf());
  RunTo(2);
  EXPECT_TRUE(ui().uiElements[1]->activeSelf());
  EXPECT_FALSE(ui().uiElements[0]->activeSelf());
}

TEST_F(UITest, AllElementsSwitchTogether) {
  ui().UIElementsATC(0.5f, false);
  RunTo(0.5);
  for (const ObjectRef& e : ui().uiElements) EXPECT_FALSE(e->activeSelf());
  ui().UIElementsATC(0, true);
  // Even with no delay the test allows one frame before it looks.
  engine->Step(kFrame);
  for (const ObjectRef& e : ui().uiElements) EXPECT_TRUE(e->activeSelf());
}

TEST_F(UITest, TheSymbolCounterIsWrittenInDecimal) {
  ui().UISymbols(7);
  EXPECT_EQ(ui().txt_SymbolNum->text(), "7");
}

TEST_F(UITest, TheBaseSceneHasNineTouchControls) {
  // An assertion that stops the test, because the fixed indices 1 and 8 are used below.
  ASSERT_EQ(ui().controls.size(), 9u);
  for (const ObjectRef& c : ui().controls) EXPECT_TRUE(c);
  EXPECT_FALSE(ui().controls[1]->activeSelf());  // camera view: shown with the camera
  EXPECT_FALSE(ui().controls[8]->activeSelf());  // record: shown in the camera view
}

struct LangCase {
  int lang;
  const char* hint;
  const char* text1;  // empty: the panel is left as it was
  const char* close;
};

// UITest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UILanguage : public UITest, public ::testing::WithParamInterface<LangCase> {};

TEST_P(UILanguage, SkipHintAndFinalTexts) {
  const LangCase& c = GetParam();
  // The language is set before the calls that choose their texts by it. The hint is there at once,
  // while the panel waits out its delay of 1 s.
  game().lang = c.lang;
  ui().AtcButtonsMessage(true);
  EXPECT_TRUE(ui().btnButtons->activeSelf());
  EXPECT_EQ(ui().btnMessage->text(), c.hint);
  ui().DisplayFinalText(1);
  RunTo(1);
  EXPECT_EQ(ui().text1->text(), c.text1);
  EXPECT_EQ(ui().textClose->text(), c.close);
}

INSTANTIATE_TEST_SUITE_P(Languages, UILanguage,
                         ::testing::Values(LangCase{0, "Press Enter or Y(Xbox) to Skip",
                                                    "THANK YOU FOR PLAYING Z.A.R.N.", "CLOSE"},
                                           LangCase{1, "Presiona Enter o Y(Xbox) para Saltar",
                                                    "GRACIAS POR JUGAR Z.A.R.N.", "SALIR"},
                                           // Any value but 0 counts as Spanish for the hint; the
                                           // panel knows only 0 and 1 and writes nothing.
                                           LangCase{2, "Presiona Enter o Y(Xbox) para Saltar", "",
                                                    ""}));

TEST_F(UITest, FinalTextsInEnglish) {
  ui().DisplayFinalText(0);
  engine->Step(kFrame);
  EXPECT_EQ(ui().text2->text(), "You can buy the full game in the next link:");
  EXPECT_EQ(ui().textStore->text(), "GO TO STORE");
}

TEST_F(UITest, HidingTheSkipHint) {
  ui().AtcButtonsMessage(true);
  ui().AtcButtonsMessage(false);
  EXPECT_FALSE(ui().btnButtons->activeSelf());
}

}  // namespace
}  // namespace zarn::testing
