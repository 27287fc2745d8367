#pragma once
// Makes a drop-down list usable with a controller: moving onto it opens its
// list, and the open list scrolls to keep the row chosen with the
// controller in view. The pointer keeps the list to itself while over it.
#include "platform/core/Core.h"
#include "platform/ui/Dropdown.h"

namespace zarn {

class DropdownAutoscroller : public Component {
 public:
  Ref<Dropdown> dropdown;

  void OnUpdate() override;

  static void describe(Describe<DropdownAutoscroller>& d) {
    d.field("dropdown", &DropdownAutoscroller::dropdown);
  }
};

}  // namespace zarn
