/*
 * Turns look input into a yaw on the character and a pitch on the camera. Both are kept as target
 * rotations: Init or Reset sets them, LookRotation adds input and applies them to the objects.
 * Because input builds on the targets and not on the current pose, smoothing delays a turn without
 * losing any of it. The FieldTraits part loads, saves and sets the settings as JSON.
 */
#include "player/MouseLook.h"

#include <cmath>

#include "platform/input/Input.h"

namespace zarn {

// Call before the first LookRotation, so the view carries on from its current pose.
void MouseLook::Init(const SceneObject& character, const SceneObject& camera) {
  m_CharacterTargetRot = character.localRotation();
  m_CameraTargetRot = camera.localRotation();
}

// For a pure pitch, x / w is the tangent of half the angle. With maxX 90, a pitch of 100 gives x
// 0.766 and w 0.643; twice the arctangent is 100, cut to 90. Zeroing y and z drops any yaw or
// roll, and w of 0 skips the division.
Quat ClampRotationAroundXAxis(Quat q, float minX, float maxX) {
  q = glm::normalize(q);
  if (q.w < 0) q = -q;
  q.y = 0;
  q.z = 0;
  float angleX = 2.0f * glm::degrees(std::atan(q.w != 0 ? q.x / q.w : 0));
  if (angleX < minX) angleX = minX;
  if (angleX > maxX) angleX = maxX;
  return AngleAxisDegrees(angleX, kRight);
}

void MouseLook::LookRotation(SceneObject& character, SceneObject& camera) {
  const float yRot = LookAxes.x * XSensitivity;
  const float xRot = LookAxes.y * YSensitivity;
  m_CharacterTargetRot = m_CharacterTargetRot * AngleAxisDegrees(yRot, kUp);
  m_CameraTargetRot = m_CameraTargetRot * AngleAxisDegrees(-xRot, kRight);
  if (clampVerticalRotation)
    m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot, MinimumX, MaximumX);
  if (smooth) {
    // The share of the remaining turn made in this call: smoothTime 5 at 0.02 s gives 0.1, so a
    // larger smoothTime turns faster.
    const float t = smoothTime * Time::deltaTime();
    character.SetLocalRotation(Slerp(character.localRotation(), m_CharacterTargetRot, t));
    camera.SetLocalRotation(Slerp(camera.localRotation(), m_CameraTargetRot, t));
  } else {
    character.SetLocalRotation(m_CharacterTargetRot);
    camera.SetLocalRotation(m_CameraTargetRot);
  }
  UpdateCursorLock();
}

// Splits one rotation into camera pitch and character yaw, and drops roll. The objects themselves
// move only at the next LookRotation.
void MouseLook::Reset(const Quat& rotation) {
  const Vec3 e = ToEulerDegrees(rotation);
  m_CameraTargetRot = EulerDegrees({e.x, 0, 0});
  m_CharacterTargetRot = EulerDegrees({0, e.y, 0});
}

// Only records the wanted state: releasing Escape clears it, releasing the main mouse button sets
// it.
void MouseLook::UpdateCursorLock() {
  if (!lockCursor) return;
  if (Input::GetKeyUp(Key::Escape))
    m_cursorIsLocked = false;
  else if (Input::GetMouseButtonUp(0))
    m_cursorIsLocked = true;
}

namespace {
// A missing key leaves `out` unchanged, so partial settings keep their current values. The field
// path grows by the key during the load, as in "m_MouseLook.smooth", so that an error can name the
// setting.
template <class T>
void Take(const Json& j, const char* key, T& out, LoadContext& c) {
  auto it = j.find(key);
  if (it == j.end()) return;
  const std::string field = c.field;
  c.field = field + "." + key;
  FieldTraits<T>::Load(out, *it, c);
  c.field = field;
}
}  // namespace

void FieldTraits<MouseLook>::Load(MouseLook& t, const Json& j, LoadContext& c) {
  if (!j.is_object()) c.Fail("expected an object of look settings");
  static const char* const kKeys[] = {"XSensitivity", "YSensitivity", "clampVerticalRotation",
                                      "MinimumX",     "MaximumX",     "smooth",
                                      "smoothTime",   "lockCursor"};
  // Rejects unknown keys, so a misspelt setting is reported instead of being skipped. A new
  // setting must be added to kKeys, the Take calls and Save.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) c.Fail("unknown look setting \"" + it.key() + "\"");
  }
  Take(j, "XSensitivity", t.XSensitivity, c);
  Take(j, "YSensitivity", t.YSensitivity, c);
  Take(j, "clampVerticalRotation", t.clampVerticalRotation, c);
  Take(j, "MinimumX", t.MinimumX, c);
  Take(j, "MaximumX", t.MaximumX, c);
  Take(j, "smooth", t.smooth, c);
  Take(j, "smoothTime", t.smoothTime, c);
  Take(j, "lockCursor", t.lockCursor, c);
}

Json FieldTraits<MouseLook>::Save(const MouseLook& t, const SaveContext&) {
  return Json{{"XSensitivity", t.XSensitivity},
              {"YSensitivity", t.YSensitivity},
              {"clampVerticalRotation", t.clampVerticalRotation},
              {"MinimumX", t.MinimumX},
              {"MaximumX", t.MaximumX},
              {"smooth", t.smooth},
              {"smoothTime", t.smoothTime},
              {"lockCursor", t.lockCursor}};
}

void FieldTraits<MouseLook>::Set(MouseLook& t, const Value& v) {
  if (!v.is<Json>()) throw GameFault("look settings are set as a JSON object");
  // Look settings hold no object references, so DeferRef has nothing to do here.
  struct Ctx : LoadContext {
    void DeferRef(const Json&, std::string, std::function<bool(ObjectRef)>) override {}
    [[nodiscard]] const AssetStore& assets() const override { return Engine::current().assets(); }
  } ctx;
  ctx.field = "m_MouseLook";
  try {
    Load(t, std::get<Json>(v.storage()), ctx);
  } catch (const ContentError& e) {
    throw GameFault(e.what());
  }
}

}  // namespace zarn
