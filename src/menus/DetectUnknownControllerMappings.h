#pragma once
// The controller test screen: shows live which raw controller axes and
// buttons are active, so that an unfamiliar controller's mapping can be
// worked out. One label per raw axis ("Axis 1" to "Axis 28" of the input
// configuration) and per raw button (0 to 19).
#include "platform/core/Core.h"
#include "platform/ui/UIText.h"

namespace zarn {

class DetectUnknownControllerMappings : public Component {
 public:
  static constexpr int kAxes = 28;
  static constexpr int kButtons = 20;

  Ref<UIText> axis1Value, axis2Value, axis3Value, axis4Value;
  Ref<UIText> axis5Value, axis6Value, axis7Value, axis8Value;
  Ref<UIText> axis9Value, axis10Value, axis11Value, axis12Value;
  Ref<UIText> axis13Value, axis14Value, axis15Value, axis16Value;
  Ref<UIText> axis17Value, axis18Value, axis19Value, axis20Value;
  Ref<UIText> axis21Value, axis22Value, axis23Value, axis24Value;
  Ref<UIText> axis25Value, axis26Value, axis27Value, axis28Value;
  Ref<UIText> button0Value, button1Value, button2Value, button3Value;
  Ref<UIText> button4Value, button5Value, button6Value, button7Value;
  Ref<UIText> button8Value, button9Value, button10Value, button11Value;
  Ref<UIText> button12Value, button13Value, button14Value, button15Value;
  Ref<UIText> button16Value, button17Value, button18Value, button19Value;

  void OnUpdate() override;

  static void describe(Describe<DetectUnknownControllerMappings>& d) {
    for (int i = 0; i < kAxes; ++i) d.field(kAxisNames[i], kAxisLabels[i]);
    for (int i = 0; i < kButtons; ++i) d.field(kButtonNames[i], kButtonLabels[i]);
  }

 private:
  using Label = Ref<UIText> DetectUnknownControllerMappings::*;
  static constexpr Label kAxisLabels[kAxes] = {
      &DetectUnknownControllerMappings::axis1Value,  &DetectUnknownControllerMappings::axis2Value,
      &DetectUnknownControllerMappings::axis3Value,  &DetectUnknownControllerMappings::axis4Value,
      &DetectUnknownControllerMappings::axis5Value,  &DetectUnknownControllerMappings::axis6Value,
      &DetectUnknownControllerMappings::axis7Value,  &DetectUnknownControllerMappings::axis8Value,
      &DetectUnknownControllerMappings::axis9Value,  &DetectUnknownControllerMappings::axis10Value,
      &DetectUnknownControllerMappings::axis11Value, &DetectUnknownControllerMappings::axis12Value,
      &DetectUnknownControllerMappings::axis13Value, &DetectUnknownControllerMappings::axis14Value,
      &DetectUnknownControllerMappings::axis15Value, &DetectUnknownControllerMappings::axis16Value,
      &DetectUnknownControllerMappings::axis17Value, &DetectUnknownControllerMappings::axis18Value,
      &DetectUnknownControllerMappings::axis19Value, &DetectUnknownControllerMappings::axis20Value,
      &DetectUnknownControllerMappings::axis21Value, &DetectUnknownControllerMappings::axis22Value,
      &DetectUnknownControllerMappings::axis23Value, &DetectUnknownControllerMappings::axis24Value,
      &DetectUnknownControllerMappings::axis25Value, &DetectUnknownControllerMappings::axis26Value,
      &DetectUnknownControllerMappings::axis27Value, &DetectUnknownControllerMappings::axis28Value,
  };
  static constexpr Label kButtonLabels[kButtons] = {
      &DetectUnknownControllerMappings::button0Value,
      &DetectUnknownControllerMappings::button1Value,
      &DetectUnknownControllerMappings::button2Value,
      &DetectUnknownControllerMappings::button3Value,
      &DetectUnknownControllerMappings::button4Value,
      &DetectUnknownControllerMappings::button5Value,
      &DetectUnknownControllerMappings::button6Value,
      &DetectUnknownControllerMappings::button7Value,
      &DetectUnknownControllerMappings::button8Value,
      &DetectUnknownControllerMappings::button9Value,
      &DetectUnknownControllerMappings::button10Value,
      &DetectUnknownControllerMappings::button11Value,
      &DetectUnknownControllerMappings::button12Value,
      &DetectUnknownControllerMappings::button13Value,
      &DetectUnknownControllerMappings::button14Value,
      &DetectUnknownControllerMappings::button15Value,
      &DetectUnknownControllerMappings::button16Value,
      &DetectUnknownControllerMappings::button17Value,
      &DetectUnknownControllerMappings::button18Value,
      &DetectUnknownControllerMappings::button19Value,
  };
  static constexpr const char* kAxisNames[kAxes] = {
      "axis1Value",  "axis2Value",  "axis3Value",  "axis4Value",  "axis5Value",  "axis6Value",
      "axis7Value",  "axis8Value",  "axis9Value",  "axis10Value", "axis11Value", "axis12Value",
      "axis13Value", "axis14Value", "axis15Value", "axis16Value", "axis17Value", "axis18Value",
      "axis19Value", "axis20Value", "axis21Value", "axis22Value", "axis23Value", "axis24Value",
      "axis25Value", "axis26Value", "axis27Value", "axis28Value",
  };
  static constexpr const char* kButtonNames[kButtons] = {
      "button0Value",  "button1Value",  "button2Value",  "button3Value",  "button4Value",
      "button5Value",  "button6Value",  "button7Value",  "button8Value",  "button9Value",
      "button10Value", "button11Value", "button12Value", "button13Value", "button14Value",
      "button15Value", "button16Value", "button17Value", "button18Value", "button19Value",
  };
};

}  // namespace zarn
