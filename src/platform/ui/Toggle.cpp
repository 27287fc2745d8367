/*
 * Keeps a switch's flag and its graphic in step; a user's flip goes through SetIsOn, which calls
 * the bound event only on a change.
 */
#include "platform/ui/Toggle.h"

namespace zarn {

ZARN_REGISTER(Toggle);

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
  if (value == isOn) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn);
}

void Toggle::Flip() {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace zarn
