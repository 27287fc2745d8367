#include <gtest/gtest.h>

#include "../platform/core/Fixtures.h"
#include "ads/AdMobVideo.h"
#include "ads/Admob.h"
#include "platform/ads/AdService.h"
#include "state/GameManager.h"

namespace zarn {
namespace {

const std::string kUnit = "ca-app-pub-1234567890123456/1234567890";

class AdmobTest : public ::testing::Test {
 protected:
  Engine engine{testing::BareConfig("admob")};
  ads::AdService& service = *engine.service<ads::AdService>();
  ads::LocalAdNetwork& net = *service.local();
  SceneObject* gm = nullptr;
  Admob* admob = nullptr;

  void SetUp() override {
    service.settings().interstitial = kUnit;
    service.settings().rewarded = kUnit;
    gm = &engine.CreateObject("GM");
    gm->SetTag("GM");
    admob = &gm->AddComponent<Admob>();
  }
  const ads::AdCounters& counts() const { return net.counters(ads::AdKind::Interstitial); }
  void At(double t) { engine.RunFor(t - engine.time().time); }
};

TEST_F(AdmobTest, FirstAdIsRequestedThreeSecondsAfterStart) {
  EXPECT_EQ(admob->adID, kUnit) << "taken from the settings";
  At(2.9);
  EXPECT_EQ(counts().loadsStarted, 0);
  At(3.05);
  EXPECT_EQ(counts().loadsStarted, 1);
  EXPECT_FALSE(admob->ad.IsLoaded());
  At(4.1);
  EXPECT_TRUE(admob->ad.IsLoaded());
}

TEST_F(AdmobTest, ShowsAfterTheDelayAndReloadsFourSecondsLater) {
  At(5);
  admob->ShowAD(0.5f);
  At(5.45);
  EXPECT_EQ(counts().shown, 0);
  At(5.55);
  EXPECT_EQ(counts().shown, 1);
  EXPECT_TRUE(net.overlayVisible());
  At(9.45);
  EXPECT_EQ(counts().created, 1);
  At(9.6);
  EXPECT_EQ(counts().created, 2) << "the next ad, 4 s after the show";
  At(11);
  EXPECT_TRUE(admob->ad.IsLoaded());
  EXPECT_EQ(admob->showRequests, 1);
}

TEST_F(AdmobTest, TwoRequestsShareOneAdAndStartTwoReloads) {
  At(5);
  admob->ShowAD(0.1f);
  At(6);
  admob->ShowAD(0.1f);
  At(7);
  EXPECT_EQ(counts().shown, 1) << "one ad on screen";
  EXPECT_EQ(counts().showCalls, 2) << "both requests found it loaded";
  At(11);
  EXPECT_EQ(counts().created, 3) << "each request started its own reload";
}

TEST_F(AdmobTest, RequestsMadeBeforeTheFirstLoadWaitForIt) {
  admob->ShowAD(0.1f);
  admob->ShowAD(0.2f);
  At(3.9);
  EXPECT_EQ(counts().showCalls, 0);
  At(4.2);
  EXPECT_EQ(counts().shown, 1);
  EXPECT_EQ(counts().showCalls, 2);
}

TEST_F(AdmobTest, NoNetworkNeverShowsAndNeverBlocksTheGame) {
  net.SetNetworkAvailable(false);
  At(5);
  admob->ShowAD(0.5f);
  At(60);
  EXPECT_EQ(counts().shown, 0);
  EXPECT_NEAR(engine.time().time, 60, 1e-6) << "the game went on";
  EXPECT_EQ(engine.faultCount(), 0);
  // Still polling: when the network comes back, the waiting request shows the ad.
  net.SetNetworkAvailable(true);
  At(61.2);
  EXPECT_EQ(counts().shown, 1);
}

TEST_F(AdmobTest, FrozenGameStillGetsItsAdAfterTheDelay) {
  At(5);
  admob->ShowAD(0.1f);
  Time::SetTimeScale(0);
  engine.RunFor(2);
  EXPECT_EQ(counts().shown, 0) << "the delay counts game time";
  Time::SetTimeScale(1);
  engine.RunFor(0.2);
  EXPECT_EQ(counts().shown, 1);
}

TEST_F(AdmobTest, RewardAddsOneLifeAndLoadsTheNextVideo) {
  auto& gameManager = gm->AddComponent<GameManager>();
  SceneObject& shop = engine.CreateObject("Shop");
  auto& video = shop.AddComponent<AdMobVideo>();
  video.gm = Ref<GameManager>(&gameManager);
  const auto& rewarded = net.counters(ads::AdKind::Rewarded);
  EXPECT_EQ(rewarded.loadsStarted, 1) << "loaded when enabled";
  const int lifes = gameManager.lifes;
  for (int round = 1; round <= 2; ++round) {
    engine.RunFor(1.5);
    video.ShowAD(0.2f);
    engine.RunFor(11);
    EXPECT_EQ(gameManager.lifes, lifes + round);
    EXPECT_EQ(rewarded.loadsStarted, 1 + round);
  }
  shop.SetActive(false);
  shop.SetActive(true);
  EXPECT_EQ(rewarded.loadsStarted, 4) << "and again each time it is enabled";
}

}  // namespace
}  // namespace zarn
