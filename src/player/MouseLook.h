#pragma once
// The look rotation of the first-person controller: yaw turns the body,
// pitch turns the camera, each towards a target rotation that the look
// input moves and the death handlers may set. A plain object owned by the
// controller; in scene files it is one JSON object:
//
//   "m_MouseLook": {"XSensitivity": 2, "YSensitivity": 2, "MinimumX": -90, "MaximumX": 90}
#include "platform/core/Core.h"

namespace zarn {

class MouseLook {
 public:
  float XSensitivity = 2;  // yaw per unit of horizontal look input
  float YSensitivity = 2;  // pitch per unit of vertical look input; negative inverts
  bool clampVerticalRotation = true;
  float MinimumX = -90;  // pitch limits, degrees
  float MaximumX = 90;
  bool smooth = false;
  float smoothTime = 5;  // interpolation rate per second while smoothing
  bool lockCursor = true;
  Vec2 LookAxes{0, 0};  // look input of this frame
  Quat m_CharacterTargetRot{1, 0, 0, 0};
  Quat m_CameraTargetRot{1, 0, 0, 0};

  // Takes the current local rotations as the targets.
  void Init(const SceneObject& character, const SceneObject& camera);
  // One look step: the body turns about the vertical, the camera about its x axis.
  void LookRotation(SceneObject& character, SceneObject& camera);
  // Continue from a rotation another component gave the camera: its Euler
  // x becomes the pitch target, its Euler y the yaw target.
  void Reset(const Quat& rotation);
  // Escape lets the cursor go, a left click takes it again. The window
  // does the locking; the look only takes the mouse while it is locked.
  void UpdateCursorLock();
  [[nodiscard]] bool cursorLocked() const { return m_cursorIsLocked; }

 private:
  bool m_cursorIsLocked = true;
};

// The pitch of a rotation about x alone, kept within [minX, maxX] degrees.
[[nodiscard]] Quat ClampRotationAroundXAxis(Quat q, float minX, float maxX);

template <>
struct FieldTraits<MouseLook> {
  static void Load(MouseLook& t, const Json& j, LoadContext& c);
  static Json Save(const MouseLook& t, const SaveContext&);
  static Value Get(const MouseLook& t) { return Value(Save(t, PathSaveContext{})); }
  static void Set(MouseLook& t, const Value& v);
};

}  // namespace zarn
