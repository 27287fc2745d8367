/*
 * Passes a click on to its drop-down's Hide, if that drop-down still exists.
 */
#include "platform/ui/DropdownBlocker.h"

#include "platform/ui/Dropdown.h"

namespace zarn {

ZARN_REGISTER(DropdownBlocker);

void DropdownBlocker::OnPointerClick(const PointerEventData&) {
  if (Dropdown* d = dropdown.get()) d->Hide();
}

}  // namespace zarn
