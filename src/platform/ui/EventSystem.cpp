/*
 * Turns polled input into UI events once a frame. OnFrameStart polls the input, runs the mouse and
 * then each touch through ProcessPointer for hover, press, drag and release, and finishes with
 * navigation for the selected object. Each hit test walks the trees of the registered root
 * canvases afresh. Handlers run in the middle of this and can change the selection or the scene,
 * so targets are kept as ObjectRef and resolved when an event is sent.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/Transcript.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace zarn {

namespace {
// The flag exists for its initialiser, which registers the factory during static initialisation.
const bool g_registered = Engine::RegisterServiceFactory(
    [](Engine& e) { e.AddService(std::make_unique<EventSystem>()); });

bool HitsAt(const SceneObject& o, Vec2 p) {
  if (!o.GetComponent<RectTransform>()) return false;
  bool target = false;
  for (const auto& c : o.components())
    if (const auto* g = dynamic_cast<const Graphic*>(c.get());
        g && g->enabled() && g->raycastTarget)
      target = true;
  // The rectangle is worked out only for objects that have a raycast target.
  return target && RectTransform::ScreenRectOf(o).Contains(p);
}

// Visits parents before children and siblings in order, so a higher index means nearer the viewer.
// An inactive object hides its whole subtree.
template <class Hit>
void Collect(SceneObject& o, int order, int canvas, int& index, Vec2 p, std::vector<Hit>& out) {
  if (!o.activeSelf()) return;
  if (const auto* c = o.GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting)
    order = c->sortingOrder;
  // The index is shared by reference and runs through the whole tree, while the order is passed by
  // value, so an override ends with its subtree.
  const int mine = index++;
  if (HitsAt(o, p)) out.push_back({order, canvas, mine, ObjectRef(&o)});
  for (SceneObject* child : o.children()) Collect(*child, order, canvas, index, p, out);
}

std::vector<ObjectRef> Chain(ObjectRef leaf) {
  std::vector<ObjectRef> out;
  for (SceneObject* cur = leaf.get(); cur; cur = cur->parentObject()) out.emplace_back(cur);
  return out;
}

// Whether `list` is Chain(leaf), without building it.
bool IsChain(const std::vector<ObjectRef>& list, const ObjectRef& leaf) {
  // Counting along the parents catches a list that is too short inside the loop and one that is
  // too long at the end. A null leaf matches only an empty list.
  std::size_t i = 0;
  for (SceneObject* cur = leaf.get(); cur; cur = cur->parentObject(), ++i)
    if (i == list.size() || list[i].get() != cur) return false;
  return i == list.size();
}

bool Has(const std::vector<ObjectRef>& list, const ObjectRef& o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

MoveDirection DirectionOf(Vec2 v) {
  constexpr float kDead = 0.5f;
  // Both axes must be inside the dead zone to give no move: (0.4, 0.3) is None and (0.8, 0.6) is
  // Right. An exact diagonal counts as vertical, so (0.7, 0.7) is Up.
  if (std::abs(v.x) < kDead && std::abs(v.y) < kDead) return MoveDirection::None;
  if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}
}  // namespace

namespace detail {
void ReportUIFault(Component& c, const char* what, const std::exception& e) {
  Engine::current().ReportFault(c, what, e.what());
}
}  // namespace detail

EventSystem* EventSystem::current() {
  Engine* e = Engine::tryCurrent();
  return e ? e->service<EventSystem>() : nullptr;
}

void EventSystem::Add(Canvas& c) {
  // At equal sorting order the canvas later in this list lies on top, so one that is disabled and
  // enabled again comes above its peers.
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}
void EventSystem::Remove(Canvas& c) {
  std::erase(canvases_, &c);
}
void EventSystem::Add(Selectable& s) {
  if (std::find(selectables_.begin(), selectables_.end(), &s) == selectables_.end())
    selectables_.push_back(&s);
}
void EventSystem::Remove(Selectable& s) {
  std::erase(selectables_, &s);
}

void EventSystem::SetSelectedGameObject(ObjectRef obj) {
  // OnDeselect and OnSelect handlers run with this flag set, so they cannot start another change
  // from inside the first.
  if (selecting_) {
    log::Warn("selection changed while a selection change is being delivered; ignored");
    return;
  }
  if (obj == selected_) return;
  selecting_ = true;
  const ObjectRef old = selected_;
  // The old object is still the selection while OnDeselect runs; the new one already is when
  // OnSelect runs.
  Execute<IDeselectHandler>(old.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
  selected_ = obj;
  Execute<ISelectHandler>(obj.get(), [](ISelectHandler& h) { h.OnSelect(); });
  selecting_ = false;
  if (Transcript::enabled())
    Transcript::Line("select " + (obj ? obj->path() : std::string("none")));
}

void EventSystem::CollectHits(Vec2 p) const {
  // The buffer is reused between raycasts, so callers copy what they need out of it before
  // returning.
  hits_.clear();
  int seq = 0;
  for (Canvas* c : canvases_) {
    ++seq;
    SceneObject& o = c->gameObject();
    // Nested canvases are skipped because the walk from their root already covers them; otherwise
    // their objects would be hit twice.
    if (!c->isActiveAndEnabled() || !o.isLive() || !c->isRootCanvas()) continue;
    int index = 0;
    Collect(o, c->sortingOrder, seq, index, p, hits_);
  }
}

namespace {
template <class Hit>
bool Above(const Hit& a, const Hit& b) {
  // Sorting order decides first, then the canvas, then the index: as (order, canvas, index), (5,
  // 1, 0) is above (0, 2, 1), which is above (0, 1, 9).
  return std::tie(a.order, a.canvas, a.index) > std::tie(b.order, b.canvas, b.index);
}
}  // namespace

std::vector<ObjectRef> EventSystem::RaycastAll(Vec2 p) const {
  CollectHits(p);
  std::sort(hits_.begin(), hits_.end(), Above<Hit>);
  std::vector<ObjectRef> out;
  for (const Hit& h : hits_) out.push_back(h.obj);
  return out;
}

ObjectRef EventSystem::RaycastUI(Vec2 p) const {
  CollectHits(p);
  if (hits_.empty()) return {};
  // No two hits tie (each canvas and index is one), so the top one is the
  // first of the sorted list.
  return std::min_element(hits_.begin(), hits_.end(), Above<Hit>)->obj;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = pointer(pointerId);
  return d && static_cast<bool>(d->pointerEnter);
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.data.pointerId == pointerId) return &p.data;
  return nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
  for (Pointer& p : pointers_)
    if (p.data.pointerId == id) return &p;
  // An unknown id gets a new entry, so the result is not null. Callers finish with it before the
  // next FindPointer, which may grow the list.
  pointers_.emplace_back();
  pointers_.back().data.pointerId = id;
  return &pointers_.back();
}

void EventSystem::OnFrameStart() {
  InputService* input = InputService::tryGet();
  if (!input) return;
  input->PollOnce();

  // Each pointer still present is marked again by ProcessPointer and the unmarked ones are erased
  // below. An ended touch goes in the same frame, so a reused finger id starts afresh.
  for (Pointer& p : pointers_) p.seen = false;
  {
    Pointer* mouse = FindPointer(-1);
    ProcessPointer(*mouse, input->mousePosition(), input->wentDown(Control::Mouse(0)),
                   input->wentUp(Control::Mouse(0)), true);
  }
  // Copied: handlers run inside and may not touch the list, but FindPointer may grow it.
  const std::vector<Touch> touches = input->touches();
  for (const Touch& t : touches) {
    Pointer* p = FindPointer(t.fingerId);
    ProcessPointer(*p, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended,
                   t.phase != TouchPhase::Ended);
  }
  std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });

  // Runs last, so it acts on a selection the pointers have just changed.
  ProcessNavigation();
}

void EventSystem::ProcessPointer(Pointer& p, Vec2 position, bool pressNow, bool releaseNow,
                                 bool present) {
  // A new pointer has no earlier position; without this its first frame would look like a jump and
  // could start a drag.
  p.data.delta = p.fresh ? Vec2(0, 0) : position - p.data.position;
  p.fresh = false;
  p.data.position = position;
  // Hover, press and release in this call share one hit, so something a handler opens under the
  // pointer is not found until the next raycast.
  const ObjectRef hit = RaycastUI(position);
  p.data.pointerEnter = hit;
  p.seen = present;
  UpdateHover(p, hit);
  // The press comes before the release, so both arriving in one frame still make a click. Dragging
  // sits between them, so the last movement is delivered before the release.
  if (pressNow) Press(p, hit);
  if (p.pressed && p.dragTarget && p.data.delta != Vec2(0, 0)) {
    p.data.dragging = true;
    const PointerEventData data = p.data;
    Execute<IDragHandler>(p.dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(data); });
  }
  if (releaseNow && p.pressed) Release(p, hit);
  // A touch that has ended leaves everything it hovered, which sends the exit events.
  if (!present) UpdateHover(p, ObjectRef());
}

void EventSystem::UpdateHover(Pointer& p, ObjectRef hit) {
  // Most frames the pointer stays over the same things (or nothing).
  if (IsChain(p.hovered, hit)) return;
  std::vector<ObjectRef> now = Chain(hit);
  const std::vector<ObjectRef> before = p.hovered;
  // Stored before any handler runs. Only the difference is sent: moving between two buttons on one
  // panel exits the first and enters the second, and the panel hears nothing.
  p.hovered = now;
  const PointerEventData data = p.data;
  for (const ObjectRef& o : before)
    if (!Has(now, o))
      Execute<IPointerExitHandler>(o.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (const ObjectRef& o : now)
    if (!Has(before, o))
      Execute<IPointerEnterHandler>(o.get(),
                                    [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(Pointer& p, ObjectRef hit) {
  p.pressed = true;
  p.data.pressPosition = p.data.position;
  p.data.dragging = false;
  // Pressing anything but the selection drops it; a control that takes the
  // press selects itself.
  if (GetEventHandler<ISelectHandler>(hit.get()) != selected_) SetSelectedGameObject({});
  const PointerEventData data = p.data;
  ObjectRef press = ExecuteHierarchy<IPointerDownHandler>(
      hit.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // With no press handler in the chain the click handler takes the press; this is how
  // DropdownBlocker, which handles only clicks, still gets them.
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit.get());
  p.data.pointerPress = press;
  // Looked up separately, so drags may go to a different object from the one that took the press.
  p.dragTarget = GetEventHandler<IDragHandler>(hit.get());
}

void EventSystem::Release(Pointer& p, ObjectRef hit) {
  // Handlers get the state as it was before the reset, with pointerPress and dragging intact,
  // while the pointer itself is already released.
  const PointerEventData data = p.data;
  const ObjectRef press = p.data.pointerPress;
  p.pressed = false;
  p.data.pointerPress = {};
  p.data.dragging = false;
  p.dragTarget = {};
  Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  const ObjectRef click = GetEventHandler<IPointerClickHandler>(hit.get());
  // Releasing away from the pressed object still sends it OnPointerUp but no click.
  if (press && click == press)
    Execute<IPointerClickHandler>(click.get(),
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::ProcessNavigation() {
  if (!sendNavigationEvents) return;
  InputService* input = InputService::tryGet();
  SceneObject* sel = selected_.get();
  const MoveDirection dir =
      DirectionOf({input->Axis("Horizontal", true), input->Axis("Vertical", true)});
  // Unscaled time keeps the repeat going at its own pace when game time is slowed or stopped.
  const double now = Engine::current().time().unscaledTime;
  if (dir == MoveDirection::None) {
    // Returning to neutral forgets the direction, so the next push moves at once even if it is the
    // same way.
    lastMove_ = MoveDirection::None;
    moveCount_ = 0;
  } else {
    // The first repeat waits repeatDelay and later ones repeatRate: with 0.5 and 0.1, a push held
    // from 0 s moves at 0, 0.5, 0.6 and so on. The small margin absorbs rounding in the time
    // difference.
    const double wait = moveCount_ == 1 ? repeatDelay : repeatRate;
    if (dir != lastMove_ || now - lastMoveTime_ + 1e-6 >= wait) {
      moveCount_ = dir != lastMove_ ? 1 : moveCount_ + 1;
      lastMove_ = dir;
      lastMoveTime_ = now;
      AxisEventData e;
      e.moveDir = dir;
      Execute<IMoveHandler>(sel, [&](IMoveHandler& h) { h.OnMove(e); });
    }
  }
  // Looked up again before each event, since the previous handler may have changed the selection
  // or destroyed its object.
  sel = selected_.get();
  if (sel && input->ButtonDown("Submit"))
    Execute<ISubmitHandler>(sel, [](ISubmitHandler& h) { h.OnSubmit(); });
  sel = selected_.get();
  if (sel && input->ButtonDown("Cancel"))
    Execute<ICancelHandler>(sel, [](ICancelHandler& h) { h.OnCancel(); });
}

}  // namespace zarn
