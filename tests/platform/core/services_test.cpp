#include <gtest/gtest.h>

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
