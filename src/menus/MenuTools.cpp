#include "menus/MenuTools.h"

#include "platform/core/Settings.h"
#include "platform/ui/EventSystem.h"

namespace zarn::menu {

void Show(ObjectRef obj, bool val) {
  SceneObject* o = obj.get();
  if (!o) return;
  if (o->activeSelf() != val && Transcript::enabled())
    Transcript::Line(std::string("menu ") + (val ? "show " : "hide ") + o->path());
  o->SetActive(val);
}

void Select(ObjectRef obj) {
  EventSystem* es = EventSystem::current();
  if (!es || !obj) return;
  // The event system writes the selection to the transcript itself.
  es->SetSelectedGameObject(obj);
}

void Write(const Ref<UIText>& text, std::string_view value) {
  if (UIText* t = text.get()) t->SetText(std::string(value));
}

void Pressed(std::string_view op, bool ignored) {
  if (Transcript::enabled())
    Transcript::Line("menu press " + std::string(op) + (ignored ? " (ignored)" : ""));
}

std::string StoreAddress(std::string_view key) {
  Engine* e = Engine::tryCurrent();
  return e ? Settings::Of(*e).StoreAddress(key) : std::string();
}

}  // namespace zarn::menu
