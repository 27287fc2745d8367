#pragma once
// A push button. A click (pointer press and release on it, or the submit
// input while it is selected) calls its `onClick` bindings, and writes
//   click /Path/To/Button
// to the transcript. A button that is inactive, disabled or not
// interactable ignores clicks, Click() included.
//
//   {"type": "Button", "onClick": [{"target": "/Menu", "component": "Menu_Game",
//                                   "op": "Pause"}]}
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace zarn {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent onClick;

  void Click();

  void OnPointerClick(const PointerEventData&) override { Click(); }
  void OnSubmit() override { Click(); }

  static void describe(Describe<Button>& d) {
    d.base<Selectable>().field("onClick", &Button::onClick).op("Click", &Button::Click);
  }
};

}  // namespace zarn
