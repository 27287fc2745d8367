/*
 * Tracks how a control is being interacted with and picks where navigation goes from it. Enabling
 * adds the control to the event system's list, which FindSelectable searches for the other
 * controls. Select only asks the event system for the change; selected_ is updated by OnSelect and
 * OnDeselect, and currentSelectionState ranks it against the pointer flags.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace zarn {

ZARN_REGISTER(Selectable);

namespace {
Vec2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left:
      return {-1, 0};
    case MoveDirection::Right:
      return {1, 0};
    case MoveDirection::Up:
      return {0, 1};
    case MoveDirection::Down:
      return {0, -1};
    case MoveDirection::None:
      break;
  }
  return {0, 0};
}

// MoveDirection::None passes for Automatic and Vertical, but its zero vector puts no candidate
// ahead, so the search still finds nothing.
bool Along(Navigation n, MoveDirection d) {
  const bool horizontal = d == MoveDirection::Left || d == MoveDirection::Right;
  switch (n) {
    case Navigation::Automatic:
      return true;
    case Navigation::Horizontal:
      return horizontal;
    case Navigation::Vertical:
      return !horizontal;
    default:
      return false;
  }
}
}  // namespace

void Selectable::Select() {
  if (auto* es = EventSystem::current(); es && !es->alreadySelecting())
    es->SetSelectedGameObject(objectRef());
}

bool Selectable::isSelected() const {
  auto* es = EventSystem::current();
  return es && es->currentSelectedGameObject() == objectRef();
}

// The first match wins: a control both selected and held shows Pressed, and one that is not
// interactable shows Disabled whatever its flags say.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Rect Selectable::screenRect() const {
  return RectTransform::ScreenRectOf(gameObject());
}

Selectable* Selectable::FindSelectable(MoveDirection dir) const {
  if (navigation == Navigation::Explicit) {
    switch (dir) {
      case MoveDirection::Up:
        return selectOnUp.get();
      case MoveDirection::Down:
        return selectOnDown.get();
      case MoveDirection::Left:
        return selectOnLeft.get();
      case MoveDirection::Right:
        return selectOnRight.get();
      case MoveDirection::None:
        return nullptr;
    }
  }
  if (!Along(navigation, dir)) return nullptr;
  auto* es = EventSystem::current();
  if (!es) return nullptr;
  // Nearest control ahead, measured from the edge of this one that faces
  // the move; straight ahead counts more than off to the side.
  const Vec2 d = DirectionVector(dir);
  const Rect r = screenRect();
  const Vec2 origin = r.center() + d * r.size() * 0.5f;
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* s : es->selectables()) {
    if (s == this || !s->IsInteractable() || s->navigation == Navigation::None) continue;
    const Vec2 v = s->screenRect().center() - origin;
    const float ahead = glm::dot(d, v);
    // Drops controls behind or exactly level with the edge. It also keeps the division below from
    // zero, since a positive dot product needs a nonzero v.
    if (ahead <= 0) continue;
    // This is the cosine of the angle off the direction divided by the distance. Moving right, a
    // control at (100, 0) scores 100 / 10000 = 0.01, and one equally far at (80, 60) scores 0.008.
    // On a tie the earlier one in the list stays.
    const float score = ahead / glm::dot(v, v);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void Selectable::OnEnable() {
  if (auto* es = EventSystem::current()) es->Add(*this);
  // OnDisable leaves selected_ alone and the selection may have moved since, so the flag is read
  // again from the event system.
  selected_ = isSelected();
}

void Selectable::OnDisable() {
  if (auto* es = EventSystem::current()) es->Remove(*this);
  pointerInside_ = false;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  pointerInside_ = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
  pointerInside_ = false;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  if (navigation != Navigation::None) Select();
  pointerDown_ = true;
}

// Not gated on IsInteractable, so a control switched off while held still drops its pressed flag.
void Selectable::OnPointerUp(const PointerEventData&) {
  pointerDown_ = false;
}
void Selectable::OnSelect() {
  selected_ = true;
}
void Selectable::OnDeselect() {
  selected_ = false;
}

void Selectable::OnMove(AxisEventData& e) {
  // Explicit links come back from FindSelectable unchecked, so a null, inactive or disabled target
  // is stopped here and the event stays unused.
  if (Selectable* next = FindSelectable(e.moveDir); next && next->isActiveAndEnabled()) {
    e.used = true;
    next->Select();
  }
}

}  // namespace zarn
