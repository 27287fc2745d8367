#include "hud/MissionWaypoint.h"

#include <algorithm>

#include "hud/UI.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "player/FPSPlayer.h"

namespace zarn {

ZARN_REGISTER(MissionWaypoint);

namespace {
// Puts the centre of a point-anchored UI element at a screen pixel.
void PlaceOnScreen(SceneObject& o, Vec2 pixel) {
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) {
    o.SetPosition({pixel.x, pixel.y, 0});
    return;
  }
  const SceneObject* parent = o.parentObject();
  const Rect area = parent ? RectTransform::ScreenRectOf(*parent)
                           : Rect{0, 0, static_cast<float>(Screen::width()),
                                  static_cast<float>(Screen::height())};
  const Vec2 anchor = area.min() + rt->anchorMin * area.size();
  const Vec2 pivotOffset = (rt->pivot - Vec2(0.5f, 0.5f)) * RectTransform::ScreenRectOf(o).size();
  const float scale = RectTransform::ScaleOf(o);
  rt->anchoredPosition = (pixel + pivotOffset - anchor) / (scale > 0 ? scale : 1.0f);
}
}  // namespace

void MissionWaypoint::SetTarget(float sec, int i) {
  StartRoutine(SetCurrentTarget(sec, i));
}

Routine MissionWaypoint::SetCurrentTarget(float sec, int i) {
  co_await Wait(sec);
  target = at(positions, i, "positions");
  if (auto* waypoint = FindWithTag<MissionWaypoint>("MainCamera")) waypoint->ATCWaypoint(true);
}

void MissionWaypoint::ATCWaypoint(bool val) {
  atc = val;
  if (img) img->SetEnabled(val);
}

void MissionWaypoint::OnUpdate() {
  if (!atc) return;
  Place();
}

void MissionWaypoint::OnLateUpdate() {
  if (atc && img) img->SetEnabled(Shown());
}

// The rig that carries this camera is switched off (a cut scene, a death):
// its marker goes with it, and `atc` keeps whether it comes back.
void MissionWaypoint::OnDisable() {
  if (atc && img) img->SetEnabled(false);
}

bool MissionWaypoint::Shown() const {
  Camera* view = Camera::view();
  if (!view || &view->gameObject() != &gameObject()) return false;
  const UI* ui = gm ? gm->GetComponent<UI>() : FindWithTag<UI>("GM");
  if (!ui) return true;
  // The HUD is up while any of its elements is and the player has a
  // control on screen (the stick, or any of the buttons): the story puts
  // them away when it takes the player's control (a held view, a death),
  // and in play only some are shown (no weapon panel before the first
  // weapon, in the house no buttons at all).
  const auto anyUp = [](const std::vector<ObjectRef>& group) {
    if (group.empty()) return true;
    for (const ObjectRef& e : group)
      if (e && e->activeInHierarchy()) return true;
    return false;
  };
  const auto* control = gm ? gm->GetComponent<FPSPlayer>() : FindWithTag<FPSPlayer>("GM");
  const bool stickUp = control && control->touchPad && control->touchPad->activeInHierarchy();
  return anyUp(ui->uiElements) && (stickUp || anyUp(ui->controls));
}

void MissionWaypoint::Place() {
  Camera* cam = Camera::main();
  if (!img || !target || !player || !cam) return;
  SceneObject& image = img->gameObject();
  const Rect rect = RectTransform::ScreenRectOf(image);
  const float w = rect.width / 2;
  const float h = rect.height / 2;
  const int W = Screen::width();
  const int H = Screen::height();

  const Vec3 screen = cam->WorldToScreenPoint(target->position() + offset);
  float x = screen.x;
  float y = screen.y;
  // Behind the player the projection mirrors: stick to the opposite edge.
  if (glm::dot(target->position() - player->position(), player->forward()) < 0)
    x = x < static_cast<float>(W / 2) ? W - w : w;
  x = std::clamp(x, w, std::max(w, W - w));
  y = std::clamp(y, h, std::max(h, H - h));
  PlaceOnScreen(image, {x, y});
}

}  // namespace zarn
