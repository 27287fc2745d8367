/*
 * Acts on what the event system has selected at each update. On the drop-down itself, releasing
 * "Vertical" opens the list; on a row, the row's place among the active rows becomes the
 * scrollbar's value, unless the pointer is over the drop-down or its list.
 */
#include "menus/DropdownAutoscroller.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scrollbar.h"

namespace zarn {

ZARN_REGISTER(DropdownAutoscroller);

namespace {

bool IsInside(const SceneObject* o, const SceneObject& root) {
  for (; o; o = o->parentObject())
    if (o == &root) return true;
  return false;
}

// Rows are known only by the start of their object name.
bool IsRow(const SceneObject& o) {
  return o.name().rfind("Item ", 0) == 0;
}

}  // namespace

void DropdownAutoscroller::OnUpdate() {
  Dropdown* list = dropdown.get();
  EventSystem* es = EventSystem::current();
  if (!list || !es) return;
  SceneObject& root = list->gameObject();
  SceneObject* selected = es->currentSelectedGameObject().get();

  if (selected == &root) {
    if (Input::GetButtonUp("Vertical") && !root.Find("Dropdown List")) list->Show();
    return;
  }
  if (IsInside(es->RaycastUI(Input::mousePosition()).get(), root)) return;
  if (!selected || !IsInside(selected, root) || !IsRow(*selected)) return;

  SceneObject* rows = selected->parentObject();
  if (!rows) return;
  int n = 0;
  int k = 0;
  for (SceneObject* row : rows->children()) {
    if (!row->activeSelf() || !IsRow(*row)) continue;
    if (row == selected) k = n;
    ++n;
  }
  // A single row would make the division below n - 1 = 0.
  if (n < 2) return;

  ObjectRef barObject = FindByName("Scrollbar");
  if (!barObject || !barObject->activeInHierarchy()) return;
  auto* bar = barObject->GetComponent<Scrollbar>();
  if (!bar) return;
  // Row k = 1 of n = 5 gives t = 0.25; a bar that does not run top to bottom gets 0.75.
  const float t = static_cast<float>(k) / static_cast<float>(n - 1);
  bar->SetValue(bar->direction == UIDirection::TopToBottom ? t : 1 - t);
}

}  // namespace zarn
