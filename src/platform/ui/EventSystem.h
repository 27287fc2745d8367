#pragma once
// The UI's event system: the current selection, controller and keyboard
// navigation between selectable controls, and the pointers (the mouse and
// every finger) with their hover, press, drag and click. It runs at the
// start of every frame, right after the input poll, so components see this
// frame's clicks and selection in their own updates.
//
// Navigation: the named inputs "Horizontal" and "Vertical" move the
// selection (once when pushed, then again after `repeatDelay` and every
// `repeatRate` seconds of real time while held, so menus work while the game
// is paused); "Submit" clicks the selected control, "Cancel" cancels it.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/EventHandlers.h"

namespace zarn {

class Canvas;
class Selectable;

class EventSystem : public EngineService {
 public:
  // Null when no engine is running.
  [[nodiscard]] static EventSystem* current();

  [[nodiscard]] ObjectRef currentSelectedGameObject() const { return selected_; }
  // True while a selection change is being delivered.
  [[nodiscard]] bool alreadySelecting() const { return selecting_; }
  // Deselects the old object and selects the new one (none clears). Asked
  // while a change is being delivered, it is ignored.
  void SetSelectedGameObject(ObjectRef obj);

  // The top-most UI object whose graphic is under `screenPoint`, or none.
  [[nodiscard]] ObjectRef RaycastUI(Vec2 screenPoint) const;
  // Every hit, top-most first.
  [[nodiscard]] std::vector<ObjectRef> RaycastAll(Vec2 screenPoint) const;
  // The mouse (-1) or a finger is over a UI element.
  [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;
  // The pointer's state this frame, or null when it is not on the screen.
  [[nodiscard]] const PointerEventData* pointer(int pointerId) const;

  float repeatDelay = 0.5f;
  float repeatRate = 0.1f;
  bool sendNavigationEvents = true;

  // Kept by the controls themselves.
  void Add(Canvas& c);
  void Remove(Canvas& c);
  void Add(Selectable& s);
  void Remove(Selectable& s);
  [[nodiscard]] const std::vector<Selectable*>& selectables() const { return selectables_; }

  void OnFrameStart() override;

 private:
  struct Pointer {
    PointerEventData data;
    std::vector<ObjectRef> hovered;  // the hovered object and its parents
    ObjectRef dragTarget;
    bool pressed = false;
    bool seen = false;
    bool fresh = true;  // no position yet, so no movement to report
  };
  void ProcessPointer(Pointer& p, Vec2 position, bool pressNow, bool releaseNow, bool present);
  void UpdateHover(Pointer& p, ObjectRef hit);
  void Press(Pointer& p, ObjectRef hit);
  void Release(Pointer& p, ObjectRef hit);
  void ProcessNavigation();
  [[nodiscard]] Pointer* FindPointer(int id);
  struct Hit {
    int order;   // sorting order of the canvas that draws it
    int canvas;  // which root canvas, in the order they were enabled
    int index;   // drawing order inside the canvas: later is on top
    ObjectRef obj;
  };
  // Every hit under `p` into hits_, in no particular order. The pointers
  // are cast every frame, so the list keeps its storage.
  void CollectHits(Vec2 p) const;
  mutable std::vector<Hit> hits_;

  ObjectRef selected_;
  bool selecting_ = false;
  std::vector<Canvas*> canvases_;
  std::vector<Selectable*> selectables_;
  std::vector<Pointer> pointers_;
  MoveDirection lastMove_ = MoveDirection::None;
  int moveCount_ = 0;
  double lastMoveTime_ = 0;
};

// Sends an event to the first object from `o` up through its parents with
// a handler of type H; returns that object, or none.
template <class H, class F>
ObjectRef ExecuteHierarchy(SceneObject* o, F&& f);
// The object that would receive H, without sending anything.
template <class H>
ObjectRef GetEventHandler(SceneObject* o);
// Sends to the handlers on `o` itself. Returns whether there was one.
template <class H, class F>
bool Execute(SceneObject* o, F&& f);

// ---- implementation ----
namespace detail {
void ReportUIFault(Component& c, const char* what, const std::exception& e);
}

template <class H, class F>
bool Execute(SceneObject* o, F&& f) {
  if (!o || !o->activeInHierarchy()) return false;
  bool any = false;
  // Copied: a handler may add or remove components.
  std::vector<Component*> comps;
  for (const auto& c : o->components()) comps.push_back(c.get());
  for (Component* c : comps) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) {
      any = true;
      try {
        f(*h);
      } catch (const std::exception& e) {
        detail::ReportUIFault(*c, "UI event", e);
      }
    }
  }
  return any;
}

template <class H>
ObjectRef GetEventHandler(SceneObject* o) {
  for (SceneObject* cur = o; cur; cur = cur->parentObject()) {
    if (!cur->activeInHierarchy()) continue;
    for (const auto& c : cur->components())
      if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return ObjectRef(cur);
  }
  return {};
}

template <class H, class F>
ObjectRef ExecuteHierarchy(SceneObject* o, F&& f) {
  ObjectRef target = GetEventHandler<H>(o);
  if (target) Execute<H>(target.get(), f);
  return target;
}

}  // namespace zarn
