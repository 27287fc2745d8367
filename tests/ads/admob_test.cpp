/*
 * Runs the interstitial and rewarded ad components against a local ad network in a bare engine and
 * reads the network's counters at chosen game times. The first load starts 3 s after the start and
 * takes about 1 s unless a test changes that. ShowAD waits out its delay, then shows a loaded ad
 * or waits up to 5 s for one; the next load follows 4 s after the show. At counts game time, which
 * an ad on screen stops, while RunFor keeps stepping through the ad.
 */
#include <gtest/gtest.h>

#include "../platform/core/Fixtures.h"
#include "ads/AdMobVideo.h"
#include "ads/Admob.h"
#include "platform/ads/AdService.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "state/GameManager.h"

namespace zarn {
namespace {

const std::string kUnit = "ca-app-pub-1234567890123456/1234567890";

class AdmobTest : public ::testing::Test {
 protected:
  // Must stay the first member: the two references below are initialised from it, in the order of
  // declaration.
  Engine engine{testing::BareConfig("admob")};
  ads::AdService& service = *engine.service<ads::AdService>();
  ads::LocalAdNetwork& net = *service.local();
  SceneObject* gm = nullptr;
  Admob* admob = nullptr;

  void SetUp() override {
    // The unit ids go in before the component is added, so they are there whenever it reads them.
    service.settings().interstitial = kUnit;
    service.settings().rewarded = kUnit;
    gm = &engine.CreateObject("GM");
    gm->SetTag("GM");
    admob = &gm->AddComponent<Admob>();
  }
  const ads::AdCounters& counts() const { return net.counters(ads::AdKind::Interstitial); }
  // Game time: an ad on screen stands it still, and the test waits it out.
  void At(double t) {
    // Caps the steps so that a clock that stands still cannot hang the test: At(5) from 0 allows
    // 300 steps plus 1800, half a minute of waiting. The 1e-6 below keeps rounding in the summed
    // frame times from costing an extra frame. A time already past steps nothing.
    const int most = static_cast<int>((t - engine.time().time) * 60 + 0.5) + 60 * 30;
    for (int i = 0; i < most && engine.time().time < t - 1e-6; ++i) engine.Step(1.0 / 60);
  }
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
  // The show is due at 5.5 s. At would wait until the ad had closed again, so RunFor is used to
  // stop while it is still on screen.
  engine.RunFor(0.1);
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

// The requests are due at 3.3 and 3.6 s, both before the load ends at about 4 s, so both call show
// then. One ad appears, but each call sets its own reload for 4 s later: one ad created at first
// and two more by 8.1 s.
TEST_F(AdmobTest, TwoRequestsShareOneAdAndStartTwoReloads) {
  At(3.2);
  admob->ShowAD(0.1f);
  At(3.5);
  admob->ShowAD(0.1f);
  At(4.2);
  EXPECT_EQ(counts().shown, 1) << "one ad on screen";
  EXPECT_EQ(counts().showCalls, 2) << "both requests found it loaded";
  At(8.1);
  EXPECT_EQ(counts().created, 3) << "each request started its own reload";
}

// The delays end at 0.1 and 0.2 s, so the 5 s of waiting would run out at 5.1 and 5.2 s, after the
// load ends at about 4 s.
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
  // The network comes back: the ad loads, but the request was dropped long
  // ago; the ad waits for the next moment that asks for one.
  net.SetNetworkAvailable(true);
  At(62);
  EXPECT_TRUE(admob->ad.IsLoaded());
  EXPECT_EQ(counts().shown, 0);
  admob->ShowAD(0.1f);
  At(62.2);
  EXPECT_EQ(counts().shown, 1);
}

// Seen in play: a request at the launch, with no ad, showed one 21 s later
// in the middle of the difficulty choice.
TEST_F(AdmobTest, ARequestThatFindsNoAdSoonIsDroppedNotShownLater) {
  // Set before the first load starts at 3 s, so that load ends near 23 s. The request's delay ends
  // at 4 s and its wait at 9 s.
  net.config().loadDelay = 20;
  At(3.5);
  admob->ShowAD(0.5f);
  At(8.9);
  EXPECT_EQ(counts().shown, 0) << "still waiting, 4.9 s in";
  At(30);
  EXPECT_TRUE(admob->ad.IsLoaded());
  EXPECT_EQ(counts().showCalls, 0) << "dropped 5 s after its delay";
}

TEST_F(AdmobTest, AFailedLoadIsTriedAgainAfterAGrowingDelay) {
  net.config().failLoads = true;
  // Loads at 3 s, fails at 4; tries again 2, 4, 8 s after each failure.
  struct {
    double t;
    int loadsStarted;
  } steps[] = {{3.9, 1}, {5.9, 1}, {6.1, 2}, {10.9, 2}, {11.1, 3}, {19.9, 3}, {20.1, 4}};
  // Each failure comes a second after its load starts, so the tries fall at 4 + 2 = 6, 7 + 4 = 11
  // and 12 + 8 = 20 s; the steps check just before and just after each.
  for (const auto& s : steps) {
    At(s.t);
    EXPECT_EQ(counts().loadsStarted, s.loadsStarted) << "at " << s.t;
  }
  EXPECT_FLOAT_EQ(admob->retryDelay, 16) << "the next one, should this one fail too";
  // The fourth load, begun at 20 s, is still under way. Its outcome is settled when it ends, so it
  // succeeds at about 21 s without a fifth start.
  net.config().failLoads = false;
  At(21.2);
  EXPECT_EQ(counts().loadsStarted, 4);
  EXPECT_TRUE(admob->ad.IsLoaded());
  EXPECT_FLOAT_EQ(admob->retryDelay, 2) << "a load that worked starts the series again";
  admob->ShowAD(0.1f);
  At(21.4);
  EXPECT_EQ(counts().shown, 1);
}

TEST_F(AdmobTest, FrozenGameStillGetsItsAdAfterTheDelay) {
  At(5);
  admob->ShowAD(0.1f);
  // The 0.1 s delay has begun but not ended. With game time frozen, RunFor still returns, as it
  // does not wait for the game clock.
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
  // A live reference: the later checks read the counts as they change.
  const auto& rewarded = net.counters(ads::AdKind::Rewarded);
  EXPECT_EQ(rewarded.loadsStarted, 1) << "loaded when enabled";
  const int lifes = gameManager.lifes;
  for (int round = 1; round <= 2; ++round) {
    // Time for the 1 s load to end. The 11 s below cover the delay, the video and its reward,
    // after which one more load has started: 2 after the first round, 3 after the second.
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

// As on a phone, the ad covers the game: game time stands still and no
// input reaches the game or its menus until it closes.
TEST_F(AdmobTest, AnAdOnScreenStopsGameTimeAndInput) {
  SceneObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& buttonObject = engine.CreateObject("Button", nullptr, &canvas);
  auto& rect = buttonObject.AddComponent<RectTransform>();
  rect.sizeDelta = {200, 100};
  buttonObject.AddComponent<UIImage>();
  int clicks = 0;
  buttonObject.AddComponent<Button>().onClick.AddListener([&](const Value&) { ++clicks; });
  ScriptedInput& in = InputService::tryGet()->scripted();
  const Vec2 middle = RectTransform::ScreenRectOf(buttonObject).center();
  // The pointer rests on the button from the start, so a click that got past the ad would be
  // counted.
  in.SetMousePosition(middle);

  At(5);
  // A scale other than 1 shows that closing the ad restores the game's value and not a default. At
  // half speed the 0.1 s delay takes 0.2 s of stepping, within the 0.3 s run below.
  Time::SetTimeScale(0.5f);
  admob->ShowAD(0.1f);
  engine.RunFor(0.3);
  ASSERT_TRUE(net.overlayVisible());
  const double frozen = engine.time().time;
  in.Press(Control::Mouse(0));
  engine.Step(1.0 / 60);
  in.Release(Control::Mouse(0));
  // Held down until after the ad closes, to show that the key is hidden for a while and not
  // forgotten.
  in.Press(*ParseControl("w"));
  engine.RunFor(1);
  EXPECT_EQ(clicks, 0) << "the click landed on the ad";
  EXPECT_FALSE(Input::GetKey("w"));
  EXPECT_DOUBLE_EQ(engine.time().time, frozen);
  engine.RunFor(4.5);
  ASSERT_FALSE(net.overlayVisible());
  // One frame after the closing, for the time scale and the input to be back.
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "the game's own time scale comes back";
  EXPECT_TRUE(Input::GetKey("w")) << "a key still held is read again";
  in.Release(*ParseControl("w"));
  // The same click now counts, so the zero above was the ad's doing and not a button out of reach.
  in.Tap(Control::Mouse(0));
  engine.RunFor(0.1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zarn
