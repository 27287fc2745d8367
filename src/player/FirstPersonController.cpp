#include "player/FirstPersonController.h"

namespace zarn {

ZARN_REGISTER(FirstPersonController);

void FirstPersonController::ChangeMouseSensitivity(float X, float Y) {
  XSensitivity = X;
  YSensitivity = Y;
}

}  // namespace zarn
