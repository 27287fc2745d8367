/*
 * Checks that the HUD and title text files are read strictly and that their wording reaches the
 * running game. The bad cases each spoil one JSON document in a copy of the built-in folder, load
 * the copy through HudTexts or TitleTexts, and compare the ContentError word for word. The other
 * tests cover a missing file, broken JSON, an absent folder, the joining of lines, and an engine
 * that shows an edited subtitle. The built-in files are only read; edits land in a copy below a
 * temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../GameFixture.h"
#include "../platform/core/Fixtures.h"
#include "hud/BilingualTable.h"
#include "hud/HudTexts.h"
#include "menus/TitleTexts.h"
#include "platform/core/ContentDir.h"
#include "platform/core/Errors.h"

namespace zarn::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltIn = fs::path(ZARN_CONTENT_DIR) / "texts";

// A copy of the built-in texts with one file changed by `edit`.
fs::path EditedTexts(const std::string& name, const std::string& file,
                     const std::function<void(Json&)>& edit) {
  const fs::path dir = TempDir(name) / "texts";
  fs::create_directories(dir);
  // copy_file without options throws when the target exists, so the directory must not hold these
  // files yet. A different name for each caller keeps the copies apart.
  for (const auto& e : fs::directory_iterator(kBuiltIn))
    fs::copy_file(e.path(), dir / e.path().filename());
  std::ifstream in(dir / file);
  Json doc = Json::parse(in);
  // The same path is truncated and rewritten below, so the reader lets go of it first.
  in.close();
  edit(doc);
  // The temporary stream is flushed and closed at the end of this statement, so a loader given the
  // returned path finds the whole document.
  std::ofstream(dir / file) << doc.dump(1);
  return dir;
}

// Searches by id, not by position, and returns a reference into the document, so an edit through
// it changes what is written back. A wrong table or id throws before the test enters its try
// block, and so cannot pass for a rejected file.
Json& Entry(Json& doc, const char* table, int id) {
  for (Json& e : doc[table])
    if (e["id"] == id) return e;
  throw std::logic_error("no such entry");
}

// The name becomes both the test's name and part of its directory, so it must be unique and made
// of letters, digits and underscores.
struct BadCase {
  const char* name;
  const char* file;
  std::function<void(Json&)> edit;
  const char* message;  // the whole message after the directory
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadTexts : public ::testing::TestWithParam<BadCase> {};

// A writer's slip is one message that names the file, the table and the
// entry, and no engine starts on it.
TEST_P(BadTexts, NameTheFileTheTableAndTheEntry) {
  const BadCase& c = GetParam();
  const fs::path dir = EditedTexts(std::string("bad-texts-") + c.name, c.file, c.edit);
  try {
    // Loading happens in the constructor, so building the object is the whole test. The file's
    // name picks the loader that reads it; the other files in the copy keep their content.
    if (std::string(c.file) == "title.json")
      TitleTexts texts(dir);
    else
      HudTexts texts(dir);
    FAIL() << "no error for " << c.name;
  } catch (const ContentError& e) {
    // One side is a std::string, so the texts are compared and not the pointers. The match is
    // exact: a reworded message has to be changed here too.
    EXPECT_EQ(e.what(), (dir / c.file).string() + ": " + c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTexts,
    ::testing::Values(
        BadCase{"missing_language", "subtitles.json",
                [](Json& d) { Entry(d, "subtitles", 3).erase("es"); },
                "subtitles, id 3: no \"es\""},
        BadCase{"id_outside", "subtitles.json",
                [](Json& d) { Entry(d, "subtitles", 64)["id"] = 65; },
                "subtitles, id 65: outside the table, whose ids run from 0 to 64"},
        BadCase{"id_beyond_every_int", "subtitles.json",
                [](Json& d) { Entry(d, "subtitles", 64)["id"] = 18446744073709551615ull; },
                "subtitles, id 18446744073709551615: outside the table, whose ids run from 0 to "
                "64"},
        BadCase{"duplicate", "notifications.json",
                [](Json& d) { Entry(d, "notifications", 13)["id"] = 2; },
                "notifications, id 2: given twice, in entries 3 and 14"},
        BadCase{"missing_ids", "notifications.json",
                [](Json& d) {
                  // The higher index goes first. Erasing 15 first would move the entry at 16 down
                  // to 15, and the second erase would miss it.
                  d["notifications"].erase(16);
                  d["notifications"].erase(15);
                },
                "notifications: no entry for id 15, 16"},
        BadCase{"unknown_language", "subtitles.json",
                [](Json& d) { Entry(d, "subtitles", 5)["fr"] = "[Appuie sur TAB]"; },
                "subtitles, id 5: unknown key \"fr\" (an entry has \"id\", \"en\" and \"es\")"},
        BadCase{"id_not_a_number", "subtitles.json",
                [](Json& d) { Entry(d, "subtitles", 5)["id"] = "5"; },
                "subtitles, entry 6: \"id\" must be a whole number"},
        BadCase{"record_field_missing", "notes.json",
                [](Json& d) { Entry(d, "notes", 4)["es"].erase("date"); },
                "notes, id 4, es: no \"date\""},
        BadCase{"line_not_text", "notes.json",
                [](Json& d) { Entry(d, "notes", 0)["en"]["body"][1] = 7; },
                "notes, id 0, en, body, line 2: expected a string"},
        BadCase{"text_not_text", "hud.json", [](Json& d) { d["finalPanel"]["es"]["close"] = 1; },
                "finalPanel, es, close: expected a text: a string or a list of lines"},
        BadCase{"unknown_table", "hud.json", [](Json& d) { d["skipHints"] = d["skipHint"]; },
                "unknown key \"skipHints\" (this file has \"skipHint\" and \"finalPanel\")"},
        BadCase{"caption_the_scene_owns", "title.json",
                [](Json& d) {
                  // The entry is complete in both languages, so only its id can be the reason for
                  // the refusal.
                  d["captions"].push_back({{"id", 2}, {"en", "Controls"}, {"es", "Controles"}});
                },
                "captions, id 2: the game shows no text of this table for this id"},
        BadCase{"controls_row", "title.json", [](Json& d) { d["controls"][3].erase("action"); },
                "controls, row 4: no \"action\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFiles, AMissingFileOrBrokenJsonIsAContentError) {
  const fs::path dir = EditedTexts("texts-files", "hud.json", [](Json&) {});
  fs::remove(dir / "notes.json");
  // The braces matter: with round brackets the statement would declare a variable called dir and
  // not load this directory.
  EXPECT_THROW(HudTexts{dir}, ContentError);
  // The comma after the 0 is left out on the second line of the file, which is the line the
  // message has to name. The directory still lacks notes.json, and TitleTexts is expected to get
  // past that.
  std::ofstream(dir / "title.json") << "{\"warning\": [\n  {\"id\": 0 \"en\": \"x\"}]}";
  try {
    TitleTexts texts(dir);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("title.json: line 2, column"), std::string::npos)
        << e.what();
  }
}

TEST(TextFiles, ContentWithoutATextsFolderHasNoTexts) {
  // The texts folder itself is not created here. An absent folder gives empty tables, whereas a
  // folder with one file missing is an error, as the test above shows.
  const fs::path dir = TempDir("no-texts") / "texts";
  HudTexts hud(dir);
  TitleTexts title(dir);
  EXPECT_EQ(hud.subtitles.Find(0, 21), nullptr);
  EXPECT_EQ(title.captions.Find(0, 0), nullptr);
}

// Lines are joined with CR LF; a last empty line ends the text with a break.
TEST(TextFiles, AListOfLinesIsOneTextWithCrLfBreaks) {
  // Breaks go between lines, not after each one: three lines give two breaks, and an empty list
  // gives an empty text. A plain string passes through untouched, bare LF included, and spaces at
  // the end of a line are kept.
  struct {
    Json text;
    std::string want;
  } cases[] = {
      {"one line\n as written", "one line\n as written"},
      {Json::array({"first", "", "third"}), "first\r\n\r\nthird"},
      {Json::array({"hint ", "second ", ""}), "hint \r\nsecond \r\n"},
      {Json::array(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(texts::ReadText(c.text, "t"), c.want) << c.text.dump();
}

// The point of the files: a changed line reaches the game without a build.
TEST(TextFiles, AWritersChangeIsWhatTheGameShows) {
  const fs::path root = TempDir("texts-changed");
  // The engine loads its scenes from the same directory, so all the content is copied and not just
  // the texts.
  fs::copy(ZARN_CONTENT_DIR, root / "content", fs::copy_options::recursive);
  {
    const fs::path file = root / "content" / "texts" / "subtitles.json";
    std::ifstream in(file);
    Json doc = Json::parse(in);
    in.close();
    Entry(doc, "subtitles", 21)["en"] = Json::array({"Locked.", "It will not move."});
    std::ofstream(file) << doc.dump(1);
  }
  EngineConfig config = BaseConfig("en_US", "texts-changed");
  config.contentDir = root / "content";
  Engine engine(config);
  engine.Step(kFrame);
  auto* subtitles = FindWithTag<Subtitles>("GM");
  ASSERT_NE(subtitles, nullptr);
  subtitles->SetSubtitle(21, 0, 2);
  engine.Step(kFrame);
  // The two-line list arrives as a single text with the CR LF break put in by the reader.
  EXPECT_EQ(subtitles->subtitle->text(), "Locked.\r\nIt will not move.");
}

}  // namespace
}  // namespace zarn::testing
