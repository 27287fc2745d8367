#pragma once
// Scene bindings for a control's selection: what to call when the control
// becomes the selected one (by pointer or controller) and when it stops
// being it. The title menu colours its captions through it:
//
//   {"type": "SelectionTrigger",
//    "onSelect": [{"target": "/Menu", "component": "Screen_Title_Menu",
//                  "op": "SelectButton", "args": [{"ref": "/Canvas/MainButtons/Play"}]}],
//    "onDeselect": [... "op": "DeSelectButton" ...]}
#include "platform/core/Core.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace zarn {

class SelectionTrigger : public Component, public ISelectHandler, public IDeselectHandler {
 public:
  UIEvent onSelect;
  UIEvent onDeselect;

  void OnSelect() override { onSelect.Invoke(); }
  void OnDeselect() override { onDeselect.Invoke(); }

  static void describe(Describe<SelectionTrigger>& d) {
    d.field("onSelect", &SelectionTrigger::onSelect)
        .field("onDeselect", &SelectionTrigger::onDeselect);
  }
};

}  // namespace zarn
