#pragma once
// The player's first-person movement controller. For now it keeps the look
// sensitivities the settings screen changes; walking and looking come with
// the player.
#include "platform/core/Core.h"

namespace zarn {

class FirstPersonController : public Component {
 public:
  float XSensitivity = 2;  // yaw per unit of horizontal look input
  float YSensitivity = 2;  // pitch per unit of vertical look input; negative inverts

  void ChangeMouseSensitivity(float X, float Y);
  void InvertY(float X, float Y) { ChangeMouseSensitivity(X, Y); }

  static void describe(Describe<FirstPersonController>& d) {
    d.field("XSensitivity", &FirstPersonController::XSensitivity)
        .field("YSensitivity", &FirstPersonController::YSensitivity)
        .op("ChangeMouseSensitivity", &FirstPersonController::ChangeMouseSensitivity)
        .op("InvertY", &FirstPersonController::InvertY);
  }
};

}  // namespace zarn
