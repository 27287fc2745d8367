#include <gtest/gtest.h>

#include <fstream>

#include "Fixtures.h"

namespace zarn {
namespace {

TEST(PrefsTest, KeepsIntegersAcrossRunsAndDeletesAll) {
  auto dir = testing::TempDir("prefs");
  {
    Prefs p(dir / "prefs.json");
    p.SetInt("lang", 1);
    p.SetInt("save1", 1);
  }
  Prefs again(dir / "prefs.json");
  EXPECT_EQ(again.GetInt("lang"), 1);
  EXPECT_TRUE(again.HasKey("save1"));
  EXPECT_EQ(again.GetInt("missing", -4), -4);
  again.DeleteAll();
  EXPECT_FALSE(Prefs(dir / "prefs.json").HasKey("lang"));
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp")) << "written through a rename";
}

// What is on disk, read past the store (whose lock the test's own store holds).
Json OnDisk(const std::filesystem::path& file) {
  std::ifstream in(file);
  return in ? Json::parse(in, nullptr, false) : Json();
}

// The engine's store: a change never waits for the disk, a burst of them
// is one write of the latest, and the last one is on disk once the store
// ends. A slider dragged across its range changes a key every frame.
TEST(PrefsTest, WritingInTheBackgroundTheCallerNeverWaitsAndTheLastChangeIsKept) {
  auto dir = testing::TempDir("prefs-background");
  const auto file = dir / "prefs.json";
  {
    Prefs p(file, PrefsWrites::InBackground);
    p.HoldWriterForTest(true);
    for (int v = 0; v < 100; ++v) p.SetInt("volume", v);
    p.SetInt("lang", 1);
    EXPECT_EQ(p.GetInt("volume"), 99) << "in memory at once";
    EXPECT_FALSE(std::filesystem::exists(file)) << "the writer is held: SetInt did not write";
    p.HoldWriterForTest(false);
    p.Flush();
    EXPECT_EQ(p.filesWritten(), 1) << "the burst is one write";
    EXPECT_EQ(OnDisk(file), Json::parse(R"({"lang": 1, "volume": 99})"));
    p.SetInt("volume", 99);
    p.Flush();
    EXPECT_EQ(p.filesWritten(), 1) << "the value it already has is no change";
    p.HoldWriterForTest(true);
    p.SetInt("volume", 40);
  }  // held when it ends: the end lets the writer go and waits for it
  EXPECT_EQ(OnDisk(file), Json::parse(R"({"lang": 1, "volume": 40})"));
  EXPECT_EQ(Prefs(file).GetInt("volume"), 40);
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp")) << "written through a rename";
}

TEST(PrefsTest, SettingTheValueAKeyHasWritesNothing) {
  auto dir = testing::TempDir("prefs-unchanged");
  Prefs p(dir / "prefs.json");
  p.SetInt("lang", 0);
  p.SetInt("lang", 0);
  p.DeleteKey("missing");
  EXPECT_EQ(p.filesWritten(), 1);
  p.SetInt("lang", 1);
  EXPECT_EQ(p.filesWritten(), 2);
  EXPECT_EQ(OnDisk(dir / "prefs.json"), Json::parse(R"({"lang": 1})")) << "written at once";
}

TEST(PrefsTest, CorruptFileStartsEmpty) {
  auto dir = testing::TempDir("prefs-bad");
  for (const char* text : {"{not json", "[1,2]", "{\"lang\": \"es\"}"}) {
    testing::WriteFile(dir / "prefs.json", text);
    Prefs p(dir / "prefs.json");
    EXPECT_FALSE(p.HasKey("lang")) << text;
    p.SetInt("lang", 0);  // and it can be written again
    EXPECT_EQ(Prefs(dir / "prefs.json").GetInt("lang", 7), 0);
  }
}

TEST(PrefsTest, DataDirFollowsXdg) {
  EXPECT_EQ(Prefs::DataDir("/x/y"), std::filesystem::path("/x/y"));
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(Prefs::DataDir(""), std::filesystem::path("/tmp/xdg/zarn"));
  unsetenv("XDG_DATA_HOME");
}

TEST(AppTest, LanguageFromLocale) {
  struct {
    const char* locale;
    SystemLanguage want;
  } cases[] = {{"es_ES.UTF-8", SystemLanguage::Spanish},
               {"es", SystemLanguage::Spanish},
               {"es_MX", SystemLanguage::Spanish},
               {"en_US.UTF-8", SystemLanguage::English},
               {"C", SystemLanguage::English},
               {"de_DE", SystemLanguage::Other},
               {"", SystemLanguage::English}};
  for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.want) << c.locale;
}

TEST(AppTest, CommandLineLanguageOverridesTheLocale) {
  auto config = testing::BareConfig("lang");
  config.language = "es_ES";
  Engine engine(config);
  EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Spanish);
}

TEST(AppTest, OpeningAnAddressHeadlessOnlyLogsIt) {
  Engine engine(testing::BareConfig("url"));
  Transcript::Capture t;
  Application::OpenURL("");
  Application::OpenURL("https://example.org/a b;rm -rf /");
  ASSERT_EQ(t.lines().size(), 1u);
  EXPECT_NE(t.lines()[0].find("open address: https://example.org/a b;rm -rf /"), std::string::npos);
}

}  // namespace
}  // namespace zarn
