#include "player/Rotate_OBJ.h"

#include <cmath>

#include "audio/SoundEffects.h"

namespace zarn {

ZARN_REGISTER(Rotate_OBJ);

namespace {
constexpr float kStep = 45;  // degrees a use
constexpr int kTurnSound = 26;

// The turn about the local z axis, 0 up to 360. Read from the rotation
// itself rather than from Euler angles, which may flip at 180; rounded to
// a thousandth so that three steps of 45 read 135 and not 134.99998.
float AngleAboutZ(const Quat& q) {
  float deg = glm::degrees(2.0f * std::atan2(q.z, q.w));
  deg = std::round(deg * 1000.0f) / 1000.0f;
  deg = std::fmod(deg, 360.0f);
  if (deg < 0) deg += 360.0f;
  return deg >= 360.0f ? 0.0f : deg;
}
}  // namespace

void Rotate_OBJ::Interact() {
  gameObject().Rotate({0, 0, kStep}, Space::Self);
  rot_val = AngleAboutZ(gameObject().localRotation());
  if (!gm) gm = FindWithTag("GM");
  if (auto* fx = gm ? gm->GetComponent<SoundEffects>() : nullptr)
    fx->PlaySound(kTurnSound);
  else
    PlaySoundOnGM(kTurnSound);
}

void Rotate_OBJ::ResetRotation() {
  gameObject().SetRotation(Quat(1, 0, 0, 0));
}

}  // namespace zarn
