#pragma once
// The controller test screen: shows live which raw controller axes and
// buttons are active, so that an unfamiliar controller's mapping can be
// worked out. One label per raw axis ("Axis 1" to "Axis 28" of the input
// configuration) and per raw button (0 to 19).
#include <array>

#include "platform/core/Core.h"
#include "platform/ui/UIText.h"

namespace zarn {

class DetectUnknownControllerMappings : public Component {
 public:
  static constexpr int kAxes = 28;
  static constexpr int kButtons = 20;

  // axisValues[n - 1] is the scene's axisNValue (axes count from 1),
  // buttonValues[n] its buttonNValue (buttons from 0).
  std::array<Ref<UIText>, kAxes> axisValues;
  std::array<Ref<UIText>, kButtons> buttonValues;

  void OnUpdate() override;

  static void describe(Describe<DetectUnknownControllerMappings>& d) {
    d.indexed("axis{}Value", &DetectUnknownControllerMappings::axisValues, 1)
        .indexed("button{}Value", &DetectUnknownControllerMappings::buttonValues, 0);
  }
};

}  // namespace zarn
