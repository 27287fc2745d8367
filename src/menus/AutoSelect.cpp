/*
 * Passes a pointer's entry to the event system as a selection, and answers a deselect by sending
 * its own object a pointer exit.
 */
#include "menus/AutoSelect.h"

#include "platform/ui/EventSystem.h"

namespace zarn {

ZARN_REGISTER(AutoSelect);

void AutoSelect::OnCreate() {
  if (!selectable) selectable = Ref<Selectable>(GetComponent<Selectable>());
}

void AutoSelect::OnPointerEnter(const PointerEventData& /*e*/) {
  EventSystem* es = EventSystem::current();
  // Starts no selection while another is still being made.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(ObjectRef(&gameObject()));
}

void AutoSelect::OnDeselect() {
  PointerEventData exit;
  Execute<IPointerExitHandler>(&gameObject(),
                               [&](IPointerExitHandler& h) { h.OnPointerExit(exit); });
}

}  // namespace zarn
