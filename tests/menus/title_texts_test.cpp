/*
 * Compares the title screen's built-in texts with their expected wording, without starting the
 * menu. Short texts are compared whole, the longer ones by their beginning or end, and the two
 * controls columns also by their number of rows. Line breaks are part of the expected text, as
 * \r\n.
 */
#include "../GameFixture.h"
#include "menus/TitleTexts.h"

namespace zarn::testing {
namespace {

using TitleTextsTest = BuiltInTexts;

// The warning's layout is the game's own: a blank before the break, three
// lines of one blank, and the second sentence.
TEST_F(TitleTextsTest, TheWarningKeepsItsBlankLines) {
  EXPECT_EQ(title::WarningText(0),
            "WARNING! This game contains flashing lights and loud noises. \r\n \r\n \r\n \r\n"
            "Player discretion is advised.");
  EXPECT_EQ(title::WarningText(1),
            "ADVERTENCIA: Este juego contiene luces parpadeantes y sonidos fuertes. \r\n \r\n \r\n "
            "\r\nSe recomienda discreción por parte del jugador.");
}

TEST_F(TitleTextsTest, CaptionsTitlesAndIntroductionsByLanguage) {
  // The language comes first in Caption and IntroText: Caption(1, 1) is the Spanish text of
  // caption 1. Indexes without a text give an empty string, not a fault.
  struct {
    std::string_view got, want;
  } cases[] = {
      {title::Caption(0, 0), "Play"},
      {title::Caption(1, 1), "Creditos"},
      {title::Caption(1, 6), "Configuración"},
      {title::Caption(0, 2), ""},  // the controls button keeps the scene's caption
      {title::Caption(0, 7), ""},
      {title::Caption(2, 4), "BACK"},  // any language but Spanish reads English
      {title::ControlsTitle(1), "CONTROLES"},
      {title::ControlsTitle(0), "CONTROLS"},
      {title::CreditsTitle(1), "CREDITS"},
      {title::CreditsTitle(-1), "CREDITS"},
      {title::IntroText(0, 3), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(title::IntroText(1, 2).rfind("Después de la isla.\r\n\r\nSofía despierta", 0), 0u);
  EXPECT_EQ(title::CreditsText(0).rfind("ZARN\r\n\r\n", 0), 0u);
}

TEST_F(TitleTextsTest, TheControlsColumnsLineUpRowByRow) {
  const std::string keys = title::ControlsKeys();
  const std::string actions = title::ControlsActions();
  // The lengths cover exactly two rows with their line ends: 9 + 11 = 20 characters here and 10 +
  // 11 = 21 for the actions.
  EXPECT_EQ(keys.substr(0, 20), "\tW | UP\r\n\tS | DOWN\r\n");
  EXPECT_EQ(actions.substr(0, 21), "\tFORWARD\r\n\tBACKWARD\r\n");
  EXPECT_EQ(keys.substr(keys.size() - 12), "\tESC | START");
  EXPECT_EQ(actions.substr(actions.size() - 11), "\tPAUSE MENU");
  // Each row begins with a tab, so tabs count rows. Counting line ends would come out one short,
  // as the last row has none.
  const auto rows = [](const std::string& s) { return std::count(s.begin(), s.end(), '\t'); };
  EXPECT_EQ(rows(keys), 12);
  EXPECT_EQ(rows(actions), 12);
}

}  // namespace
}  // namespace zarn::testing
