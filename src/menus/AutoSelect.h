#pragma once
// A pointer hovering over a control selects it, so mouse and controller
// share one highlight; losing the selection ends the hover highlight.
#include "platform/core/Core.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"

namespace zarn {

class AutoSelect : public Component, public IPointerEnterHandler, public IDeselectHandler {
 public:
  Ref<Selectable> selectable;  // the control it belongs to

  void OnCreate() override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnDeselect() override;

  static void describe(Describe<AutoSelect>& d) { d.field("selectable", &AutoSelect::selectable); }
};

}  // namespace zarn
