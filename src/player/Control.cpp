/*
 * Gathers movement and look from several devices each frame, writes them into the
 * FirstPersonController on pl, then passes key and button presses to the player components.
 * Movement takes one source at a time, while look adds its sources together.
 */
#include "player/Control.h"

#include <cmath>

#include "platform/input/Input.h"
#include "player/FirstPersonController.h"
#include "player/Player.h"
#include "player/PlayerRc.h"
#include "player/PlayerSofia.h"
#include "player/VideoCamera.h"

namespace zarn::player {

ZARN_REGISTER(Control);

namespace {
constexpr int kRunStickClick = 8;
constexpr int kCrouchStickClick = 9;

float Dead(float v, float dead) {
  // Values past the dead zone are not rescaled: with 0.15, a reading of 0.1 gives 0 and 0.2 stays
  // 0.2.
  return std::abs(v) < dead ? 0 : v;
}
}  // namespace

void Control::OnUpdate() {
  if (!pl) return;
  auto* fpc = pl->GetComponent<FirstPersonController>();
  if (!fpc) return;

  Vec2 move = joystick ? joystick->Direction() : Vec2(0, 0);
  if (move == Vec2(0, 0)) move = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  fpc->RunAxis = move;

  Vec2 look = touch ? touch->TouchDist * touchLook : Vec2(0, 0);
  if (fpc->m_MouseLook.cursorLocked())
    look += Vec2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
  const float dt = Time::deltaTime();
  // A stick reports a held position, so it is scaled by time: a reading of 1 at 60 units per
  // second adds 1.2 in a 0.02 second frame. Drag and mouse values are added without that factor.
  look.x += Dead(Input::GetJoystickAxis(4), stickDeadZone) * stickLook * dt;
  look.y -= Dead(Input::GetJoystickAxis(5), stickDeadZone) * stickLook * dt;
  fpc->m_MouseLook.LookAxes = look;

  // A disabled controller still receives the axes above, but no toggles.
  if (fpc->enabled()) Toggles(*pl);
}

void Control::Toggles(SceneObject& player) {
  const bool run =
      Input::GetKeyDown(Key::LeftShift) || Input::GetJoystickButtonDown(kRunStickClick);
  const bool crouch = Input::GetKeyDown("c") || Input::GetJoystickButtonDown(kCrouchStickClick);
  // Player takes precedence; PlayerSofia is tried only without it and answers to crouch alone.
  if (auto* p = player.GetComponent<Player>()) {
    if (run) p->Setrun();
    if (crouch) p->Crouch();
    if (Input::GetKeyDown("v")) p->SetCamera();
    if (Input::GetKeyDown("t") && p->camera && p->camera->activeSelf() && p->camara)
      if (auto* vc = p->camara->GetComponent<VideoCamera>()) vc->Record();
  } else if (auto* s = player.GetComponent<PlayerSofia>()) {
    if (crouch) s->Crouch();
  }
  if (Input::GetButtonDown("Interact"))
    if (auto* rc = player.GetComponentInChildren<PlayerRc>()) rc->Interact();
}

}  // namespace zarn::player
