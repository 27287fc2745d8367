#include "menus/DetectUnknownControllerMappings.h"

#include <string>

#include "platform/input/Input.h"

namespace zarn {

ZARN_REGISTER(DetectUnknownControllerMappings);

namespace {
void Show(const Ref<UIText>& label, const char* word) {
  if (UIText* t = label.get()) t->SetText(word);
}
}  // namespace

void DetectUnknownControllerMappings::OnUpdate() {
  // No dead zone of our own: the smallest movement either way shows.
  for (int n = 1; n <= kAxes; ++n) {
    const float v = Input::GetAxis("Axis " + std::to_string(n));
    Show(axisValues[static_cast<std::size_t>(n - 1)], v > 0 ? "positive" : v < 0 ? "negative" : "");
  }
  for (int n = 0; n < kButtons; ++n)
    Show(buttonValues[static_cast<std::size_t>(n)], Input::GetJoystickButton(n) ? "pressed" : "");
}

}  // namespace zarn
