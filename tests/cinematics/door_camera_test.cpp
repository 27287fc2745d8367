// The laboratory's door camera: closable from 5 s, once, and only while the
// laboratory has not ended the camera-door sequence.
#include <gtest/gtest.h>

#include "CinematicsFixture.h"
#include "cinematics/CamDoorEvent.h"
#include "story/Scene_Events_Lab.h"

namespace zarn::testing {
namespace {

constexpr double kEps = 0.05;

class DoorCameraTest : public CinematicsGame {
 protected:
  void SetUp() override {
    CinematicsGame::SetUp();
    // What the camera door leaves: the player off, the close button on,
    // the touch controls hidden, the view handed the player.
    rig = FindWithTag("Player");
    ASSERT_TRUE(rig);
    rig->SetActive(false);
    ui().closeButton->SetActive(true);
    for (int i = 0; i < 9; ++i) ui().controls[static_cast<std::size_t>(i)]->SetActive(false);
    Place(R"({"name": "DoorView", "components": [
      {"type": "Camera", "depth": 1}, {"type": "CamDoorEvent"}]})",
          "Scene_Events_Lab");
    view().player = rig;
  }
  [[nodiscard]] CamDoorEvent& view() const {
    return *Get("/DoorView")->GetComponent<CamDoorEvent>();
  }
  [[nodiscard]] Scene_Events_Lab& lab() const { return *FindWithTag<Scene_Events_Lab>("SME"); }
  ObjectRef rig;
};

TEST_F(DoorCameraTest, CloseWorksFromFiveSecondsOnce) {
  RunTo(5 - kEps);
  view().Close();
  engine->Step(kFrame);
  ASSERT_TRUE(Get("/DoorView")) << "too early: nothing happens";
  EXPECT_FALSE(view().used);
  EXPECT_FALSE(rig->activeSelf());

  RunTo(5 + kEps);
  view().Close();
  EXPECT_TRUE(view().used);
  EXPECT_TRUE(lab().events[4]) << "the laboratory learns the sequence ended";
  EXPECT_TRUE(rig->activeSelf());
  EXPECT_FALSE(ui().closeButton->activeSelf());
  for (int i = 0; i < 9; ++i)
    EXPECT_TRUE(ui().controls[static_cast<std::size_t>(i)]->activeSelf()) << i;
  const std::string song = music().songs.at(15)->name;
  engine->Step(kFrame);
  EXPECT_FALSE(Get("/DoorView")) << "the view goes";
  // Asked for at once; the music lifts its emitter back to full before it
  // changes songs.
  RunTo(7);
  const AudioEvent* played = audio().LastPlay(song);
  ASSERT_NE(played, nullptr) << "song 15";
  EXPECT_NEAR(played->volume, 0.8, 1e-4);
}

TEST_F(DoorCameraTest, NothingOnceTheSequenceHasEnded) {
  lab().events[4] = true;
  RunTo(6);
  view().Close();
  engine->Step(kFrame);
  EXPECT_TRUE(Get("/DoorView"));
  EXPECT_FALSE(view().used);
  EXPECT_FALSE(rig->activeSelf());
}

}  // namespace
}  // namespace zarn::testing
