#include <gtest/gtest.h>

#include <memory>

#include "../GameFixture.h"
#include "../platform/core/Fixtures.h"
#include "menus/GraphicsMenu.h"
#include "menus/Screen_Title_Menu.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "state/GameManager.h"
#include "state/PlayerManager.h"

namespace zarn {
namespace {

// Runs of the real game one after the other on one data directory, as a
// player starts the game again on the same machine.
class StoredSettingsTest : public testing::GameFixture {
 public:
  std::filesystem::path data = testing::TempDir("stored-settings");

  // Each test starts its runs itself.
  void SetUp() override {}
  void TearDown() override { engine.reset(); }
  // A run's first 0.1 s (Start steps the first frame).
  void Start(const std::string& systemLanguage) {
    EngineConfig c = testing::BaseConfig(systemLanguage, Name());
    c.dataDir = data;
    GameFixture::Start(c);
    engine->RunFor(0.1 - testing::kFrame);
  }

  template <class T>
  [[nodiscard]] T& On(const std::string& path) {
    ObjectRef o = MenuObject(path);
    T* t = o ? o->GetComponent<T>() : nullptr;
    if (!t) throw GameFault("nothing of that type at " + path);
    return *t;
  }
  // The title's settings screen, open.
  void OpenSettings() {
    engine->RunFor(20.2 - engine->time().time);
    On<Button>("/Canvas/MainButtons/Options/Settings").Click();
    engine->RunFor(0.3);
    ASSERT_TRUE(Active("/Canvas/Settings"));
  }
  [[nodiscard]] std::vector<FirstPersonController*> Rigs() {
    std::vector<FirstPersonController*> out;
    for (ObjectRef rig : PlayerManager::instance->players)
      out.push_back(rig->GetComponent<FirstPersonController>());
    return out;
  }
};

TEST_F(StoredSettingsTest, SystemLanguageUntilThePlayerChoosesThenTheChoiceInEveryRun) {
  struct {
    const char* system;
    void (*choose)(StoredSettingsTest&);  // during this run; null: nothing
    int lang;                             // the language this run started in
  } runs[] = {
      {"es_ES", nullptr, 1},
      {"en_US", nullptr, 0},
      {"en_US", [](StoredSettingsTest& t) { t.On<Button>("/Canvas/Languages/Spanish").Click(); },
       0},
      {"en_US", nullptr, 1},
      {"es_ES",
       [](StoredSettingsTest& t) {
         t.OpenSettings();
         t.On<Dropdown>("/Canvas/Settings/Language").SetValue(0);
       },
       1},
      {"es_ES", nullptr, 0},
  };
  int n = 0;
  for (const auto& r : runs) {
    Start(r.system);
    EXPECT_EQ(game().lang, r.lang) << "run " << n;
    EXPECT_EQ(PlayerPrefs::GetInt("lang", -1), r.lang) << "run " << n;
    if (r.choose) r.choose(*this);
    ++n;
  }
}

TEST_F(StoredSettingsTest, EverySettingChangedIsAppliedAtTheNextStart) {
  Start("en_US");
  OpenSettings();
  On<Dropdown>("/Canvas/Settings/Resolution").SetValue(0);
  On<Dropdown>("/Canvas/Settings/Quality").SetValue(1);
  On<Toggle>("/Canvas/Settings/Fullscreen").SetIsOn(false);
  On<Slider>("/Canvas/Settings/Volume").SetValue(-20);
  On<Slider>("/Canvas/Settings/Sensitivity").SetValue(3.5f);
  On<Toggle>("/Canvas/Settings/InvertY").SetIsOn(true);
  const Resolution first = Display::resolutions().front();

  Start("en_US");
  engine->RunFor(0.1);
  EXPECT_EQ(Display::currentResolution().width, first.width);
  EXPECT_EQ(Display::currentResolution().height, first.height);
  EXPECT_FALSE(Display::fullScreen());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_FLOAT_EQ(FindComponent<AudioMixer>()->GetFloat("volume"), -20);
  for (FirstPersonController* rig : Rigs()) {
    EXPECT_FLOAT_EQ(rig->XSensitivity, 3.5f);
    EXPECT_FLOAT_EQ(rig->YSensitivity, -3.5f);
  }
  // And the screen shows them as they are.
  OpenSettings();
  EXPECT_EQ(On<Dropdown>("/Canvas/Settings/Resolution").value, 0);
  EXPECT_EQ(On<Dropdown>("/Canvas/Settings/Quality").value, 1);
  EXPECT_FALSE(On<Toggle>("/Canvas/Settings/Fullscreen").isOn);
  EXPECT_FLOAT_EQ(On<Slider>("/Canvas/Settings/Volume").value, -20);
  EXPECT_FLOAT_EQ(On<Slider>("/Canvas/Settings/Sensitivity").value, 3.5f);
  EXPECT_TRUE(On<Toggle>("/Canvas/Settings/InvertY").isOn);
}

TEST_F(StoredSettingsTest, AScreenSizeTheScreenNoLongerOffersIsLeftAlone) {
  Start("en_US");
  const Resolution before = Display::currentResolution();
  PlayerPrefs::SetInt("resolutionWidth", 1111);
  PlayerPrefs::SetInt("resolutionHeight", 555);
  Start("en_US");
  EXPECT_EQ(Display::currentResolution(), before);
}

// The title's settings screen has no player yet: the rig the chapter picks
// afterwards still gets the look chosen there.
TEST_F(StoredSettingsTest, LookChosenOnTheTitleReachesTheRigOfTheChapter) {
  Start("en_US");
  OpenSettings();
  On<Slider>("/Canvas/Settings/Sensitivity").SetValue(4);
  On<Toggle>("/Canvas/Settings/InvertY").SetIsOn(true);
  On<Button>("/Canvas/Back").Click();
  engine->RunFor(0.3);
  On<Button>("/Canvas/MainButtons/Play").Click();
  engine->RunFor(0.7);
  ObjectRef player = PlayerManager::instance->player;
  ASSERT_TRUE(player == PlayerManager::instance->players[2]);
  auto* fpc = player->GetComponent<FirstPersonController>();
  EXPECT_FLOAT_EQ(fpc->XSensitivity, 4);
  EXPECT_FLOAT_EQ(fpc->YSensitivity, -4);
}

TEST_F(StoredSettingsTest, QualityListIsTheEnginesLevels) {
  Start("en_US");
  OpenSettings();
  auto& list = On<Dropdown>("/Canvas/Settings/Quality");
  EXPECT_EQ(list.options, QualitySettings::names());
  EXPECT_EQ(list.value, QualitySettings::GetQualityLevel()) << "shows the level in force";
  for (int i : {0, 5, 2}) {
    list.SetValue(i);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), i);
    EXPECT_EQ(On<UIText>("/Canvas/Settings/Quality/Label").text(), QualitySettings::names()[i]);
  }
}

// The list shows the language of the game, so every choice is a change
// that takes effect, on the title screen and in the pause menu alike.
TEST_F(StoredSettingsTest, LanguageListShowsTheLanguageInForce) {
  Start("es_ES");
  OpenSettings();
  auto& list = On<Dropdown>("/Canvas/Settings/Language");
  EXPECT_EQ(list.value, 1);
  EXPECT_EQ(On<UIText>("/Canvas/Settings/Language/Label").text(), "Español");
  list.SetValue(0);
  EXPECT_EQ(game().lang, 0);
  On<Button>("/Canvas/Back").Click();
  engine->RunFor(0.3);
  EXPECT_EQ(On<UIText>("/Canvas/MainButtons/Play/Label").text(), "Play");
  // The pause menu's panel, shown later, follows.
  ObjectRef pausePanel = engine->scenes().Get("Base")->Find("/Menu/PauseCanvas/Settings");
  pausePanel->parentObject()->SetActive(true);
  pausePanel->SetActive(true);
  engine->Step(1.0 / 60);
  EXPECT_EQ(engine->scenes()
                .Get("Base")
                ->Find("/Menu/PauseCanvas/Settings/Language")
                ->GetComponent<Dropdown>()
                ->value,
            0);
}

}  // namespace
}  // namespace zarn
