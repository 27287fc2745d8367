// The nine touch buttons of the HUD, pressed with a finger as a touch player
// does: each one calls its operation on the rig that is playing (and on no
// sleeping rig), or holds its input for as long as the finger stays down.
#include <functional>

#include "PlayerFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "player/Inventory.h"
#include "player/PlayerRc.h"

namespace zarn::testing {
namespace {

constexpr const char* kRigs[] = {"/Players/Player0", "/Players/Player1", "/Players/Player2"};

class HudButtons : public PlayerGame {
 public:
  SceneObject& Obj(const std::string& path) const {
    return *engine->scenes().Get("Base")->Find(path);
  }
  SceneObject& Create(const char* name) const { return engine->CreateObject(name); }
  Player& PlayerAt(int rig) const { return *Obj(kRigs[rig]).GetComponent<Player>(); }

  // The chapter's rig in play, every other one asleep, as a chapter start-up
  // leaves them.
  void Play(int rig) {
    for (int i = 0; i < 3; ++i) Obj(kRigs[i]).SetActive(i == rig);
    engine->Step(kFrame);
  }
  void Show(int control) {
    Obj("/HUD/Controls/Control" + std::to_string(control)).SetActive(true);
    engine->Step(kFrame);
  }
  // A finger down on the control for `frames` frames, then lifted; `each`
  // runs on every frame from the press to one frame after the lift.
  void Touch(
      int control, int frames, const std::function<void()>& each = [] {}) {
    const Vec2 at =
        RectTransform::ScreenRectOf(Obj("/HUD/Controls/Control" + std::to_string(control)))
            .center();
    input().TouchDown(3, at);
    for (int i = 0; i < frames; ++i) {
      engine->Step(kFrame);
      each();
    }
    input().TouchUp(3);
    for (int i = 0; i < 2; ++i) {
      engine->Step(kFrame);
      each();
    }
  }
};

struct OpCase {
  const char* name;
  int control;
  int rig;  // the rig in play
  std::function<void(HudButtons&)> arrange;
  // What the operation changed on rig `i`; false on a rig it was not called on.
  std::function<bool(HudButtons&, int i)> changed;
};

void PrintTo(const OpCase& c, std::ostream* os) {
  *os << c.name;
}

// The operation buttons. Each arranges every rig so that a call would show,
// so a call that reaches a sleeping rig fails the case.
class OperationButtons : public HudButtons, public ::testing::WithParamInterface<OpCase> {
 public:
  Player& P(int i) const { return PlayerAt(i); }
  void OwnTheCamera() const { OnGM<Inventory>().items.at(28) = true; }
  // Every rig's controller allows running, every rig may crouch.
  void AllowEverything() const {
    for (int i = 0; i < 3; ++i) {
      P(i).id = 2;
      P(i).atc_Crouch = true;
      P(i).fpc->runAtc = true;
    }
  }
};

TEST_P(OperationButtons, CallTheirOperationOnThePlayingRigOnly) {
  const OpCase& c = GetParam();
  Play(c.rig);
  AllowEverything();
  c.arrange(*this);
  Show(c.control);
  Touch(c.control, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.changed(*this, i), i == c.rig) << c.name << ", rig " << i;
}

SceneObject* RecUi(HudButtons& t) {
  return &t.Obj("/HUD/CamCanvas/Rec");
}

INSTANTIATE_TEST_SUITE_P(
    Table, OperationButtons,
    ::testing::Values(
        OpCase{"crouch", 0, 0, [](HudButtons&) {},
               [](HudButtons& t, int i) { return static_cast<OperationButtons&>(t).P(i).crouch; }},
        OpCase{"run", 7, 0, [](HudButtons&) {},
               [](HudButtons& t, int i) { return static_cast<OperationButtons&>(t).P(i).runing; }},
        OpCase{"use", 2, 0,
               [](HudButtons& t) {
                 // A crate straight ahead of every rig's view.
                 for (const char* rig : kRigs) {
                   SceneObject& view = t.Obj(std::string(rig) + "/CamHolder/Main Camera");
                   SceneObject& crate = t.Create("Crate");
                   crate.SetPosition(view.position() + view.forward() * 2.0f);
                   crate.AddComponent<BoxCollider>().size = {1, 1, 1};
                 }
               },
               [](HudButtons& t, int i) {
                 const auto* rc = t.Obj(kRigs[i]).GetComponent<PlayerRc>();
                 return rc->objectCast && rc->objectCast->name() == "Crate";
               }},
        // Only the laboratory rig carries the video camera.
        OpCase{"camera", 1, 2,
               [](HudButtons& t) { static_cast<OperationButtons&>(t).OwnTheCamera(); },
               [](HudButtons& t, int i) {
                 const ObjectRef cam = static_cast<OperationButtons&>(t).P(i).camera;
                 return cam && cam->activeSelf();
               }},
        OpCase{"record", 8, 2,
               [](HudButtons& t) {
                 auto& self = static_cast<OperationButtons&>(t);
                 self.OwnTheCamera();
                 self.P(2).SetCamera();
               },
               [](HudButtons& t, int i) { return i == 2 && RecUi(t)->activeSelf(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudButtons, TheRecordButtonDoesNothingWhileTheCameraIsPutAway) {
  Play(2);
  OnGM<Inventory>().items.at(28) = true;
  Show(8);  // shown by hand: the camera view is off
  Touch(8, 3);
  EXPECT_FALSE(Obj("/HUD/CamCanvas/Rec").activeSelf());
}

struct InputCase {
  const char* name;
  int control;
  const char* input;
};

TEST_F(HudButtons, InputButtonsHoldTheirInputWhileTheFingerIsDown) {
  const InputCase cases[] = {
      {"jump", 3, "Jump"},
      {"fire", 4, "Right Trigger"},
      {"reload", 5, "X"},
      {"weapon switch", 6, "RB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.control);
    int downs = 0, ups = 0, held = 0, full = 0;
    Touch(c.control, 5, [&] {
      downs += Input::GetButtonDown(c.input);
      ups += Input::GetButtonUp(c.input);
      held += Input::GetButton(c.input);
      full += Input::GetAxisRaw(c.input) == 1.0f;
    });
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(held, 5) << "from the frame after the touch to the one it lifts";
    EXPECT_EQ(full, 5);
    EXPECT_FALSE(Input::GetButton(c.input));
  }
}

TEST_F(HudButtons, TheJumpButtonMakesThePlayerJump) {
  fpc().jumpAtc = true;
  for (int i = 0; i < 30; ++i) engine->Step(kFrame);  // settled on the floor
  const float ground = rig().position().y;
  Show(3);
  float top = ground;
  Touch(3, 20, [&] { top = std::max(top, rig().position().y); });
  EXPECT_GT(top, ground + 0.2f);
}

}  // namespace
}  // namespace zarn::testing
