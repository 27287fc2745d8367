/*
 * Covers the game manager's start and state changes, along with two components on the same object:
 * the player registry and the one that clears the store. The tests compare fields in memory with
 * values in PlayerPrefs, because starting writes the language while SetLang changes only the
 * field. Reads of the language use -1 as the default, which tells a missing key from a stored 0.
 */
#include "state/GameManager.h"

#include "../GameFixture.h"
#include "state/DeletePlayerPrefs.h"
#include "state/PlayerManager.h"

namespace zarn::testing {
namespace {

struct LanguageCase {
  const char* locale;
  int lang;
};

class GameManagerLanguage : public GameFixture, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  // The locale has to be known when the engine starts, so this replaces the base set-up instead of
  // extending it.
  void SetUp() override { Start(GetParam().locale); }
};

TEST_P(GameManagerLanguage, StartsFromTheSystemLanguageAndStoresIt) {
  EXPECT_EQ(game().lang, GetParam().lang);
  EXPECT_EQ(PlayerPrefs::GetInt("lang", -1), GetParam().lang);
  EXPECT_EQ(game().skippl, 1);
  EXPECT_EQ(Application::targetFrameRate(), 60);
}

// A Spanish locale gives 1 with or without an encoding suffix; the others give 0.
INSTANTIATE_TEST_SUITE_P(Locales, GameManagerLanguage,
                         ::testing::Values(LanguageCase{"es_ES.UTF-8", 1}, LanguageCase{"es_MX", 1},
                                           LanguageCase{"en_US", 0}, LanguageCase{"fr_FR", 0},
                                           LanguageCase{"C", 0}));

class GameManagerTest : public GameFixture {};

TEST_F(GameManagerTest, SetLangLeavesTheStoreAlone) {
  PlayerPrefs::SetInt("lang", 0);
  game().SetLang(1);
  EXPECT_EQ(game().lang, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("lang", -1), 0);
}

// The start stores the language, which on a store that has it already is
// no change: nothing is written, and what is written is on disk by the end.
TEST_F(GameManagerTest, TheStartWritesTheStoreOnlyWhenTheLanguageChanges) {
  // Both engines get this same config and so the same data directory, which lets the second find
  // what the first stored.
  const EngineConfig config = BaseConfig("es_ES", Name());
  Start(config);
  engine->prefs().Flush();
  EXPECT_EQ(engine->prefs().filesWritten(), 1);
  // The first engine is gone before a separate Prefs object opens the file, so the value read next
  // comes from disk.
  engine.reset();
  EXPECT_EQ(Prefs(config.dataDir / "prefs.json").GetInt("lang", -1), 1);
  Start(config);
  engine->RunFor(1);
  engine->prefs().Flush();
  EXPECT_EQ(engine->prefs().filesWritten(), 0) << "the stored language again";
}

TEST_F(GameManagerTest, SetChapterStoresIntoLang) {
  game().SetChapter(1);
  EXPECT_EQ(game().lang, 1);
  EXPECT_EQ(game().chapter, 0);
}

TEST_F(GameManagerTest, TowerAndRiddleFlags) {
  game().ATC_Towers(2, true);
  game().ATC_Riddlers(0, true);
  EXPECT_EQ(game().atc_towers, (std::vector<bool>{false, false, true, false}));
  EXPECT_TRUE(game().atc_riddlers[0]);
}

TEST_F(GameManagerTest, TowerOutsideTheListStopsOnlyThatCall) {
  // The list has four entries, 0 to 3; index 7 throws and leaves every flag as it was.
  EXPECT_THROW(game().ATC_Towers(7, true), GameFault);
  EXPECT_EQ(game().atc_towers, std::vector<bool>(4, false));
}

TEST_F(GameManagerTest, PlayerManagerIsTheRegistryAndPicksTheRig) {
  ASSERT_TRUE(PlayerManager::instance);
  PlayerManager& pm = *PlayerManager::instance;
  EXPECT_EQ(&pm.gameObject(), &GM());
  pm.SetPlayer(2);
  EXPECT_EQ(pm.player, pm.players[2]);
  EXPECT_EQ(pm.player->name(), "Player2");
  EXPECT_THROW(pm.SetPlayer(3), GameFault);
}

TEST_F(GameManagerTest, DeletePlayerPrefsClearsTheStoreWhenItStarts) {
  PlayerPrefs::SetInt("save1", 1);
  // The start stored this key, so the clearing must also reach entries the test did not write.
  ASSERT_TRUE(PlayerPrefs::HasKey("lang"));
  GM().AddComponent<DeletePlayerPrefs>();
  engine->Step(kFrame);
  EXPECT_FALSE(PlayerPrefs::HasKey("save1"));
  EXPECT_FALSE(PlayerPrefs::HasKey("lang"));
}

}  // namespace
}  // namespace zarn::testing
