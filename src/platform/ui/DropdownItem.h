#pragma once
// One row of an open drop-down list: hovering it selects it, cancel closes
// the list, and its toggle's click chooses it.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"

namespace zarn {

class Dropdown;

class DropdownItem : public Component, public IPointerEnterHandler, public ICancelHandler {
 public:
  Ref<Dropdown> dropdown;
  int index = 0;

  void OnPointerEnter(const PointerEventData& e) override;
  void OnCancel() override;

  static void describe(Describe<DropdownItem>& d) {
    d.field("dropdown", &DropdownItem::dropdown).field("index", &DropdownItem::index);
  }
};

}  // namespace zarn
