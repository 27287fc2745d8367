/*
 * Checks where the mission marker sits on the screen and when it is hidden, then how the in-world
 * markers and a sign turn and switch. Aim moves one entry of the waypoint's list, makes it the
 * target and steps the engine; Marker then reads the centre of the image in pixels. Whether the
 * waypoint is on and whether its image is visible are separate states, and several tests depend on
 * that difference. The marker tests at the end build their own objects inside the same base scene.
 */
#include "hud/MissionWaypoint.h"

#include <functional>

#include "../GameFixture.h"
#include "hud/Marker_Canvas.h"
#include "hud/Object_Marker.h"
#include "hud/Target.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "player/FPSPlayer.h"
#include "state/PlayerManager.h"

namespace zarn::testing {
namespace {

// Puts player and camera in a known pose, both looking along +z with the camera 1.7 above the
// ground. With no offset, a target at height 1.7 straight ahead lands in the middle of the screen,
// at 640, 360.
class WaypointTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // In play: the on-screen stick up, as the chapters' start-up shows it.
    ui().controls[0]->SetActive(true);
    waypoint().offset = {0, 0, 0};
    waypoint().player->SetPosition({0, 0, 0});
    waypoint().player->SetEulerAngles({0, 0, 0});
    camera().gameObject().SetPosition({0, 1.7f, 0});
    camera().gameObject().SetEulerAngles({0, 0, 0});
  }
  [[nodiscard]] MissionWaypoint& waypoint() const {
    return *FindWithTag<MissionWaypoint>("MainCamera");
  }
  [[nodiscard]] Camera& camera() const { return *Camera::main(); }
  // In screen pixels with y growing upwards: a target above the view is expected near 720, one
  // below it near 0.
  [[nodiscard]] Vec2 Marker() const {
    return RectTransform::ScreenRectOf(waypoint().img->gameObject()).center();
  }
  void Aim(const Vec3& at) {
    // Entry 3 is moved before it becomes the target, so the marker never follows its place in the
    // scene.
    waypoint().positions[3]->SetPosition(at);
    waypoint().SetTarget(0, 3);
    // The first frame carries out the request, which has no delay; the second gives the marker a
    // whole frame at its new target.
    engine->Step(kFrame);
    engine->Step(kFrame);
  }
};

// The placement cases rest on these sizes. Half of the 48 pixel marker is 24, so its centre may go
// from 24 to 1256 across and from 24 to 696 up.
TEST_F(WaypointTest, TheScreenIsTheHeadlessSize) {
  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_FLOAT_EQ(RectTransform::ScreenRectOf(waypoint().img->gameObject()).width, 48);
}

struct PlaceCase {
  const char* name;
  Vec3 target;
  float x, y;  // expected centre of the marker; < 0: from the projection
};

class WaypointPlacement : public WaypointTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(WaypointPlacement, StaysOnScreen) {
  const PlaceCase& c = GetParam();
  Aim(c.target);
  // Taken after Aim, from the same camera pose the marker was placed with. It supplies the
  // expected value where the case gives a negative coordinate.
  const Vec3 projected = camera().WorldToScreenPoint(c.target);
  const Vec2 m = Marker();
  EXPECT_NEAR(m.x, c.x >= 0 ? c.x : projected.x, 0.5f) << c.name;
  EXPECT_NEAR(m.y, c.y >= 0 ? c.y : projected.y, 0.5f) << c.name;
}

// Each off-screen case leaves the view on one side, so one coordinate is held at its limit and the
// other stays in the middle. A target 80 to the right and 10 ahead gives 1280 - 24 = 1256 across
// and still 360 up.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaypointPlacement,
    ::testing::Values(PlaceCase{"straight ahead", {0, 1.7f, 10}, 640, 360},
                      PlaceCase{"in view off centre", {2, 2.5f, 10}, -1, -1},
                      PlaceCase{"above the top edge", {0, 60, 10}, 640, 696},
                      PlaceCase{"below the bottom edge", {0, -60, 10}, 640, 24},
                      PlaceCase{"past the right edge", {80, 1.7f, 10}, 1256, 360},
                      PlaceCase{"past the left edge", {-80, 1.7f, 10}, 24, 360}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a test name.
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// Behind the player the projection mirrors; the marker goes to the edge
// opposite the projected side.
TEST_F(WaypointTest, ATargetBehindSticksToTheOppositeEdge) {
  for (const Vec3 behind : {Vec3(-4, 1.7f, -10), Vec3(4, 1.7f, -10)}) {
    Aim(behind);
    const float projectedX = camera().WorldToScreenPoint(behind).x;
    EXPECT_NEAR(Marker().x, projectedX < 640 ? 1256 : 24, 0.5f);
  }
  // The loop above would also pass if both targets projected to the same half of the screen; this
  // makes sure that they end on different edges.
  Aim({-4, 1.7f, -10});
  const float first = Marker().x;
  Aim({4, 1.7f, -10});
  EXPECT_NE(first, Marker().x);
}

TEST_F(WaypointTest, TheBehindTestUsesThePlayersFacingNotTheCameras) {
  // The camera still has the target in plain view, near the middle of the screen. Only a test
  // against the player's facing sends the marker to an edge.
  waypoint().player->SetEulerAngles({0, 180, 0});  // the player looks back
  Aim({0, 1.7f, 10});
  const float projectedX = camera().WorldToScreenPoint({0, 1.7f, 10}).x;
  EXPECT_NEAR(Marker().x, projectedX < 640 ? 1256 : 24, 0.5f);
}

TEST_F(WaypointTest, SwitchedOffItHidesAndStopsFollowing) {
  Aim({0, 1.7f, 10});
  // The image is hidden within the call, with no frame in between.
  waypoint().ATCWaypoint(false);
  EXPECT_FALSE(waypoint().img->enabled());
  // This place would pull a marker that still followed to 1256; it has to stay at 640.
  waypoint().positions[3]->SetPosition({80, 1.7f, 10});
  engine->Step(kFrame);
  EXPECT_NEAR(Marker().x, 640, 0.5f);
}

TEST_F(WaypointTest, SetTargetSwitchesTheMarkerOnAfterItsDelay) {
  waypoint().ATCWaypoint(false);
  waypoint().SetTarget(2, 3);
  RunTo(2 - kFrame);
  EXPECT_FALSE(waypoint().atc);
  RunTo(2);
  EXPECT_TRUE(waypoint().atc);
  EXPECT_TRUE(waypoint().img->enabled());
  EXPECT_EQ(waypoint().target, waypoint().positions[3]);
}

// Switched on, the marker shows only over the player's own view with the
// HUD up; whatever hid it, it is back once that ends, still on.
TEST_F(WaypointTest, ACutSceneAHiddenHUDOrTheRigSwitchedOffHideTheMarkerUntilTheyEnd) {
  SceneObject& shot = engine->CreateObject("Shot");
  // A greater depth draws later, and so over the player's view. The object starts inactive so that
  // it hides nothing before its case begins.
  shot.AddComponent<Camera>().depth = 1;
  shot.SetActive(false);
  SceneObject& rig = *waypoint().player;
  const struct {
    const char* what;
    std::function<void()> begin, end;
  } cases[] = {
      {"a cut scene's camera draws over the player's", [&] { shot.SetActive(true); },
       [&] { shot.SetActive(false); }},
      {"the story puts the HUD away", [&] { ui().UIElementsATC(0, false); },
       [&] { ui().UIElementsATC(0, true); }},
      {"the story takes the on-screen buttons away", [&] { ui().controls[0]->SetActive(false); },
       [&] { ui().controls[0]->SetActive(true); }},
      {"the player's rig is switched off", [&] { rig.SetActive(false); },
       [&] { rig.SetActive(true); }},
  };
  // Fetched once while the rig is on, so the checks made with the rig off need no lookup by tag.
  MissionWaypoint& marker = waypoint();
  // With the stick alone on screen (the house has no buttons) it shows too.
  ui().controls[0]->SetActive(false);
  // Player control counts by itself, even with the stick's object off. Without either of the two
  // the marker hides.
  OnGM<FPSPlayer>().ATCPlayer(true);
  Aim({0, 1.7f, 10});
  EXPECT_TRUE(marker.img->enabled()) << "the stick is a control";
  OnGM<FPSPlayer>().ATCPlayer(false);
  engine->Step(kFrame);
  EXPECT_FALSE(marker.img->enabled()) << "nor stick nor buttons: the player has no control";
  // Player control is still off here, so the cases below need the stick back or their first
  // assertion would fail.
  ui().controls[0]->SetActive(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Aim({0, 1.7f, 10});
    ASSERT_TRUE(marker.img->enabled());
    c.begin();
    engine->Step(kFrame);
    EXPECT_FALSE(marker.img->enabled());
    // The waypoint's own switch has to survive the hiding, since it is what brings the image back
    // afterwards.
    EXPECT_TRUE(marker.atc) << "hidden, not switched off";
    c.end();
    engine->Step(kFrame);
    EXPECT_TRUE(marker.img->enabled());
    EXPECT_NEAR(Marker().x, 640, 0.5f);
  }
  // Switched off meanwhile, it stays off when the cut scene ends.
  shot.SetActive(true);
  engine->Step(kFrame);
  marker.ATCWaypoint(false);
  shot.SetActive(false);
  engine->Step(kFrame);
  EXPECT_FALSE(marker.img->enabled());
}

TEST_F(WaypointTest, ATargetOutsideTheListChangesNothing) {
  // The request is dropped whole: an entry number past the list does not even switch the waypoint
  // on.
  waypoint().SetTarget(0, 40);
  engine->Step(kFrame);
  EXPECT_FALSE(waypoint().atc);
}

class MarkersTest : public GameFixture {};

TEST_F(MarkersTest, MarkerCanvasShowsItsMarkerWhileThePlayerIsInside) {
  SceneObject& zone = engine->CreateObject("Zone");
  SceneObject& marker = engine->CreateObject("Marker");
  marker.AddComponent<Object_Marker>();
  // Starts hidden, so that only the zone can have made it visible.
  marker.SetActive(false);
  auto& canvas = zone.AddComponent<Marker_Canvas>();
  canvas.marker = ObjectRef(&marker);
  SceneObject& player = engine->CreateObject("Walker");
  player.SetTag("Player");
  auto& body = player.AddComponent<BoxCollider>();
  SceneObject& rock = engine->CreateObject("Rock");
  auto& other = rock.AddComponent<BoxCollider>();
  engine->Step(kFrame);

  // The trigger callbacks are called by hand, with no physics involved. The rock has no Player tag
  // and must be ignored; the tagged walker shows the marker and passes the main camera to it.
  canvas.OnTriggerEnter(other);
  EXPECT_FALSE(marker.activeSelf());
  canvas.OnTriggerEnter(body);
  EXPECT_TRUE(marker.activeSelf());
  EXPECT_EQ(canvas.cam, FindWithTag("MainCamera"));
  EXPECT_EQ(marker.GetComponent<Object_Marker>()->cam, canvas.cam);
  canvas.OnTriggerExit(body);
  EXPECT_FALSE(marker.activeSelf());
  EXPECT_FALSE(canvas.cam);
}

TEST_F(MarkersTest, ObjectMarkerFacesTheWayTheCameraFaces) {
  SceneObject& marker = engine->CreateObject("Marker");
  marker.SetPosition({5, 0, 5});
  auto& facing = marker.AddComponent<Object_Marker>();
  SceneObject& cam = *FindWithTag("MainCamera");
  cam.SetEulerAngles({0, 90, 0});
  facing.cam = ObjectRef(&cam);
  engine->Step(kFrame);
  // Forward directions are compared, not positions: the marker at 5, 0, 5 takes on the camera's
  // direction and does not turn to look at it. The tolerance allows a little under one degree.
  EXPECT_NEAR(glm::dot(marker.forward(), cam.forward()), 1, 1e-4);
}

TEST_F(MarkersTest, TargetTurnsTowardsTheCurrentPlayer) {
  // The current player is chosen first, because the next line moves whichever player is current.
  PlayerManager::instance->SetPlayer(1);
  PlayerManager::instance->player->SetPosition({10, 0, 0});
  SceneObject& sign = engine->CreateObject("Sign");
  sign.AddComponent<Target>();
  engine->Step(kFrame);
  // The sign stands at the origin and the player at 10 along x, so the way to the player is
  // exactly +x.
  EXPECT_NEAR(glm::dot(sign.forward(), Vec3(1, 0, 0)), 1, 1e-4);
}

}  // namespace
}  // namespace zarn::testing
