#pragma once
// The invisible full-screen sheet behind an open drop-down list: a click
// anywhere outside the list lands here and closes it.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/EventHandlers.h"

namespace zarn {

class Dropdown;

class DropdownBlocker : public Component, public IPointerClickHandler {
 public:
  Ref<Dropdown> dropdown;

  void OnPointerClick(const PointerEventData& e) override;

  static void describe(Describe<DropdownBlocker>& d) {
    d.field("dropdown", &DropdownBlocker::dropdown);
  }
};

}  // namespace zarn
