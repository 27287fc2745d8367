#pragma once
// Copies the player's input into the movement controller every frame.
// Movement: the on-screen joystick while it is held, otherwise the
// "Horizontal" and "Vertical" axes (keys and the left stick). Look: the
// touch field's drag, the mouse while the look holds the cursor, and the
// right stick. The desk and controller players' toggles live here too:
// Left Shift or the left stick click runs, C or the right stick click
// crouches, "Interact" uses, V switches the video-camera view and T records.
#include "platform/core/Core.h"
#include "platform/ui/Joystick.h"
#include "player/FixedTouchField.h"

// The engine's input layer already has a zarn::Control (a key or button),
// so this component lives one namespace in; scene files still call it Control.
namespace zarn::player {

class Control : public Component {
 public:
  Ref<Joystick> joystick;
  Ref<FixedTouchField> touch;
  ObjectRef pl;
  float touchLook = 0.1f;  // look units per pixel of drag, as the mouse's
  float stickLook = 60;    // look units per second at full right stick
  float stickDeadZone = 0.15f;

  void OnUpdate() override;

  static void describe(Describe<Control>& d) {
    d.field("joystick", &Control::joystick)
        .field("touch", &Control::touch)
        .field("pl", &Control::pl)
        .field("touchLook", &Control::touchLook)
        .field("stickLook", &Control::stickLook)
        .field("stickDeadZone", &Control::stickDeadZone);
  }

 private:
  void Toggles(SceneObject& player);
};

}  // namespace zarn::player
