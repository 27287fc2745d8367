/*
 * Stateless helpers that menu code calls to switch panels, move the selection, lock controls and
 * write captions. The engine, event system and transcript are looked up on each call, and an empty
 * reference or absent service ends the call quietly.
 */
#include "menus/MenuTools.h"

#include "platform/core/Settings.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

namespace zarn::menu {

void Show(ObjectRef obj, bool val) {
  SceneObject* o = obj.get();
  if (!o) return;
  // Compared before SetActive, which would overwrite the old state; a repeated call leaves no
  // line.
  if (o->activeSelf() != val && Transcript::enabled())
    Transcript::Line(std::string("menu ") + (val ? "show " : "hide ") + o->path());
  o->SetActive(val);
}

void Select(ObjectRef obj) {
  EventSystem* es = EventSystem::current();
  if (!es || !obj || es->currentSelectedGameObject() == obj) return;
  // The event system writes the selection to the transcript itself.
  es->SetSelectedGameObject(obj);
}

void SetInteractable(ObjectRef obj, bool val) {
  if (SceneObject* o = obj.get())
    for (Selectable* s : o->GetComponentsInChildren<Selectable>(true)) s->SetInteractable(val);
}

bool SelectionInOpenList() {
  EventSystem* es = EventSystem::current();
  SceneObject* sel = es ? es->currentSelectedGameObject().get() : nullptr;
  // A row is known by its DropdownItem component; with no event system or no selection the answer
  // is false.
  return sel && sel->GetComponent<DropdownItem>();
}

void Write(const Ref<UIText>& text, std::string_view value) {
  if (UIText* t = text.get()) t->SetText(std::string(value));
}

void Pressed(std::string_view op, bool ignored) {
  if (Transcript::enabled())
    Transcript::Line("menu press " + std::string(op) + (ignored ? " (ignored)" : ""));
}

std::string StoreAddress(std::string_view key) {
  // Without a current engine there are no settings to ask, so the address is empty.
  Engine* e = Engine::tryCurrent();
  return e ? Settings::Of(*e).StoreAddress(key) : std::string();
}

}  // namespace zarn::menu
