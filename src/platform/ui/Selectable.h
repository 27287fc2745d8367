#pragma once
// A control that can hold the selection: the base of buttons, toggles,
// sliders, scroll bars and drop-down lists.
//
//   {"type": "Button", "interactable": true, "navigation": "Explicit",
//    "selectOnDown": "/Canvas/Settings", "selectOnUp": null, ...}
//
// Navigation "Automatic" moves to the nearest interactable control in the
// pushed direction, "Horizontal" and "Vertical" only along that axis,
// "Explicit" to the control named in selectOnUp/Down/Left/Right, "None"
// never leaves (and the control is not selected by pointer presses).
// A control that is inactive, disabled or not interactable takes no
// pointer, submit or move input.
#include "platform/core/Component.h"
#include "platform/core/NamedEnum.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Rect.h"

namespace zarn {

enum class Navigation { None, Horizontal, Vertical, Automatic, Explicit };
inline constexpr NamedEnumEntry<Navigation> kNavigationNames[] = {
    {Navigation::None, "None"},         {Navigation::Horizontal, "Horizontal"},
    {Navigation::Vertical, "Vertical"}, {Navigation::Automatic, "Automatic"},
    {Navigation::Explicit, "Explicit"},
};

// What the control shows; the window build tints its graphic by it.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

}  // namespace zarn
ZARN_NAMED_ENUM(zarn::Navigation, zarn::kNavigationNames);

namespace zarn {

class Selectable : public Component,
                   public IPointerHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  bool interactable = true;
  Navigation navigation = Navigation::Automatic;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

  [[nodiscard]] bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  void SetInteractable(bool value) { interactable = value; }
  // Makes this the selected control.
  void Select();
  [[nodiscard]] bool isSelected() const;
  [[nodiscard]] bool isPointerInside() const { return pointerInside_; }
  [[nodiscard]] bool isPointerDown() const { return pointerDown_; }
  [[nodiscard]] SelectionState currentSelectionState() const;
  [[nodiscard]] Rect screenRect() const;

  // Where navigation goes from here, or null.
  [[nodiscard]] Selectable* FindSelectable(MoveDirection dir) const;
  [[nodiscard]] Selectable* FindSelectableOnUp() const { return FindSelectable(MoveDirection::Up); }
  [[nodiscard]] Selectable* FindSelectableOnDown() const {
    return FindSelectable(MoveDirection::Down);
  }
  [[nodiscard]] Selectable* FindSelectableOnLeft() const {
    return FindSelectable(MoveDirection::Left);
  }
  [[nodiscard]] Selectable* FindSelectableOnRight() const {
    return FindSelectable(MoveDirection::Right);
  }

  void OnEnable() override;
  void OnDisable() override;

  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnMove(AxisEventData& e) override;

  static void describe(Describe<Selectable>& d) {
    d.field("interactable", &Selectable::interactable)
        .field("navigation", &Selectable::navigation)
        .field("selectOnUp", &Selectable::selectOnUp)
        .field("selectOnDown", &Selectable::selectOnDown)
        .field("selectOnLeft", &Selectable::selectOnLeft)
        .field("selectOnRight", &Selectable::selectOnRight)
        .op("Select", &Selectable::Select)
        .op("SetInteractable", &Selectable::SetInteractable);
  }

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

}  // namespace zarn
