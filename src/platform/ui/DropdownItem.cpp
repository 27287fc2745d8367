/*
 * Moves the selection to the hovered row and forwards cancel to the drop-down.
 */
#include "platform/ui/DropdownItem.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"

namespace zarn {

ZARN_REGISTER(DropdownItem);

void DropdownItem::OnPointerEnter(const PointerEventData&) {
  // A nested selection change would be refused with a warning.
  if (auto* es = EventSystem::current(); es && !es->alreadySelecting())
    es->SetSelectedGameObject(objectRef());
}

void DropdownItem::OnCancel() {
  if (Dropdown* d = dropdown.get()) d->Hide();
}

}  // namespace zarn
