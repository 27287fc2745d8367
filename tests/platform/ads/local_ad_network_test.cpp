/*
 * Takes the local ad network through loading, showing, closing and rewarding, then checks the
 * settings reader and the service and ad handles built on top. The network has no clock of its own
 * here: time passes only through Tick, which the tests call with rising times. An ad is created
 * for a unit, loaded, ticked until ready and then shown. The service tests use a whole engine
 * instead, or deliberately none.
 */
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/ads/AdService.h"
#include "platform/ads/Ads.h"

namespace zarn::ads {
namespace {

// The two forms differ only in the separator: a tilde for an app, a slash for an ad unit, between
// 16 and 10 digits.
const std::string kApp = "ca-app-pub-1234567890123456~1234567890";
const std::string kUnit = "ca-app-pub-1234567890123456/1234567890";

TEST(AdIdentifierTest, TheNetworkFormOnly) {
  struct {
    std::string id;
    bool app, unit;
  } cases[] = {
      {kApp, true, false},
      {kUnit, false, true},
      {"", false, false},
      {"ca-app-pub-123456789012345~1234567890", false, false},   // 15 digits
      {"ca-app-pub-12345678901234567/123456789", false, false},  // separator misplaced
      {"ca-app-pub-1234567890123456-1234567890", false, false},
      {"ca-app-pub-123456789012345x/1234567890", false, false},
      {"xa-app-pub-1234567890123456/1234567890", false, false},
      {kUnit + "0", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsAppId(c.id), c.app) << c.id;
    EXPECT_EQ(IsAdUnitId(c.id), c.unit) << c.id;
  }
}

class LocalNetworkTest : public ::testing::Test {
 protected:
  LocalAdNetwork net{LocalAdConfig{}};
  // Kept across Advance calls, so that the network never sees time run backwards within a test.
  double now = 0;
  void Advance(double sec) {
    // The added 0.5 rounds to the nearest frame: 4.9 s is 294 ticks even if the product comes out
    // slightly below.
    for (int i = 0; i < static_cast<int>(sec * 60 + 0.5); ++i) net.Tick(now += 1.0 / 60);
  }
};

TEST_F(LocalNetworkTest, LoadEndsAfterTheDelay) {
  AdId ad = net.Create(AdKind::Interstitial, kUnit);
  net.Load(ad, AdRequest::Builder().Build());
  Advance(0.9);
  EXPECT_FALSE(net.IsLoaded(ad));
  Advance(0.2);
  EXPECT_TRUE(net.IsLoaded(ad));
  EXPECT_EQ(net.counters(AdKind::Interstitial).loaded, 1);
}

// A missing network leaves the load waiting, while a forced failure or a malformed unit ends it as
// Failed. In either state Show displays nothing.
TEST_F(LocalNetworkTest, LoadsThatNeverEndOrFail) {
  struct {
    bool network, fail;
    std::string unit;
    AdStatus want;
  } cases[] = {{false, false, kUnit, AdStatus::Loading},
               {true, true, kUnit, AdStatus::Failed},
               {true, false, "not-an-id", AdStatus::Failed},
               {true, false, "", AdStatus::Failed}};
  for (const auto& c : cases) {
    LocalAdNetwork n(LocalAdConfig{.network = c.network, .failLoads = c.fail});
    AdId ad = n.Create(AdKind::Interstitial, c.unit);
    n.Load(ad, {});
    // 600 s in half-second ticks, far beyond the load delay, so a status of Loading means that the
    // load does not end by itself.
    for (double t = 0; t < 600; t += 0.5) n.Tick(t);
    EXPECT_EQ(n.Status(ad), c.want) << c.unit;
    EXPECT_FALSE(n.IsLoaded(ad));
    n.Show(ad);
    EXPECT_EQ(n.counters(AdKind::Interstitial).shown, 0);
  }
}

TEST_F(LocalNetworkTest, NetworkComingBackFinishesWaitingLoads) {
  net.SetNetworkAvailable(false);
  AdId ad = net.Create(AdKind::Interstitial, kUnit);
  net.Load(ad, {});
  // The wait is much longer than the delay, yet the load neither ends nor fails; once the network
  // is back, 1.1 s is enough without a second Load.
  Advance(30);
  EXPECT_EQ(net.Status(ad), AdStatus::Loading);
  net.SetNetworkAvailable(true);
  Advance(1.1);
  EXPECT_TRUE(net.IsLoaded(ad));
}

TEST_F(LocalNetworkTest, InterstitialCoversTheScreenOnceThenCloses) {
  AdId ad = net.Create(AdKind::Interstitial, kUnit);
  net.Load(ad, {});
  Advance(1.1);
  net.Show(ad);
  net.Show(ad);  // the same ad, asked twice: it is shown once
  EXPECT_TRUE(net.overlayVisible());
  // showCalls counts requests and shown counts ads that came on screen, hence 2 against 1.
  EXPECT_EQ(net.counters(AdKind::Interstitial).showCalls, 2);
  EXPECT_EQ(net.counters(AdKind::Interstitial).shown, 1);
  EXPECT_TRUE(net.IsLoaded(ad)) << "spent, but still reported loaded while on screen";
  // The ad closes by itself about 5 s after Show: it is still up at 4.9 and gone at 5.1.
  Advance(4.9);
  EXPECT_TRUE(net.overlayVisible());
  Advance(0.2);
  EXPECT_FALSE(net.overlayVisible());
  EXPECT_EQ(net.counters(AdKind::Interstitial).closed, 1);
  EXPECT_FALSE(net.IsLoaded(ad)) << "a closed ad is gone";
}

TEST_F(LocalNetworkTest, RewardedReportsItsRewardOnceWhenWatched) {
  AdId ad = net.Create(AdKind::Rewarded, kUnit);
  int rewards = 0;
  net.OnUserEarnedReward(ad, [&](const Reward& r) {
    EXPECT_EQ(r.amount, 1);
    ++rewards;
  });
  net.Load(ad, {});
  Advance(1.1);
  net.Show(ad);
  // The reward falls due between 9.9 and 10.1 s after Show. The further 20 s check that it is not
  // given again.
  Advance(9.9);
  EXPECT_EQ(rewards, 0);
  Advance(0.2);
  EXPECT_EQ(rewards, 1);
  Advance(20);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(net.counters(AdKind::Rewarded).rewards, 1);
}

TEST(AdSettingsTest, ReadsIdentifiersAndTheLocalNetwork) {
  auto dir = zarn::testing::TempDir("ad-settings");
  zarn::testing::WriteFile(dir / "settings.json",
                           R"({"ads": {"appID": ")" + kApp + R"(", "interstitial": ")" + kUnit +
                               R"(", "local": {"network": false, "loadDelay": 2.5}}})");
  AdSettings s = ReadAdSettings(dir / "settings.json");
  EXPECT_EQ(s.appID, kApp);
  EXPECT_EQ(s.interstitial, kUnit);
  // A field absent from the file stays empty and raises no error.
  EXPECT_EQ(s.rewarded, "");
  EXPECT_FALSE(s.local.network);
  EXPECT_DOUBLE_EQ(s.local.loadDelay, 2.5);
  // A missing file is no error either: the defaults apply, with the network on.
  EXPECT_TRUE(ReadAdSettings(dir / "missing.json").local.network);
}

// Covers identifiers of the wrong form, an app identifier used for an ad unit, wrong value types
// and a negative delay. The message has to name both file and field, so that the entry can be
// found.
TEST(AdSettingsTest, BadValuesNameTheFileAndField) {
  struct {
    std::string body, field;
  } cases[] = {
      {R"({"ads": {"appID": "ca-app-pub-1/2"}})", "ads.appID"},
      {R"({"ads": {"rewarded": ")" + kApp + R"("}})", "ads.rewarded"},
      {R"({"ads": {"interstitial": 7}})", "ads.interstitial"},
      {R"({"ads": {"local": {"loadDelay": -1}}})", "ads.local.loadDelay"},
      {R"({"ads": {"local": {"network": "no"}}})", "ads.local.network"},
  };
  auto dir = zarn::testing::TempDir("ad-settings-bad");
  for (const auto& c : cases) {
    zarn::testing::WriteFile(dir / "settings.json", c.body);
    try {
      (void)ReadAdSettings(dir / "settings.json");
      // Reached only when the bad value was accepted without an exception.
      ADD_FAILURE() << c.body;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("settings.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST(AdServiceTest, NoNetworkOverrideWinsOverTheFile) {
  // The override is static, so it must be set before the engine is built and cleared right after,
  // or it would carry over into later tests. The engine keeps what it read while starting, as the
  // config check below shows.
  AdService::SetNetworkOverride(false);
  Engine engine(zarn::testing::BareConfig("ads-override"));
  AdService::SetNetworkOverride(std::nullopt);
  auto* s = engine.service<AdService>();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->local()->config().network);
  InterstitialAd ad(kUnit);
  ad.LoadAd(AdRequest::Builder().Build());
  // Ample time for a load to end if the network were on.
  engine.RunFor(10);
  EXPECT_EQ(ad.status(), AdStatus::Loading);
}

TEST(AdServiceTest, HandlesDoNothingWithoutAnEngine) {
  // With no engine alive the handle tests false, and loading or showing through it must pass
  // without effect.
  InterstitialAd ad(kUnit);
  EXPECT_FALSE(ad);
  ad.LoadAd({});
  ad.Show();
  EXPECT_FALSE(ad.IsLoaded());
}

}  // namespace
}  // namespace zarn::ads
