#pragma once
// An on/off switch. A click flips `isOn`, shows or hides its check-mark
// `graphic` and calls `onValueChanged` with the new flag.
//
//   {"type": "Toggle", "isOn": true, "graphic": "/Canvas/Full/Check",
//    "onValueChanged": [{"target": "/Settings", "component": "GraphicsMenu",
//                        "op": "SetFullscreen"}]}
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace zarn {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  bool isOn = false;
  Ref<Graphic> graphic;
  UIEvent onValueChanged;

  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnEnable() override;
  void OnPointerClick(const PointerEventData&) override { Flip(); }
  void OnSubmit() override { Flip(); }

  static void describe(Describe<Toggle>& d) {
    d.base<Selectable>()
        .field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("SetIsOn", &Toggle::SetIsOn);
  }

 private:
  void Flip();
  void ShowGraphic();
};

}  // namespace zarn
