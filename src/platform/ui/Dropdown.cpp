/*
 * Builds the list as ordinary scene objects on opening and destroys them on closing. Show creates
 * the list, its scrollbar, the rows and a blocker, then keeps handles to the list and the blocker;
 * a live list handle is what counts as open. A change in a row's toggle leads to Choose, which
 * sets the value and then hides the list. SetValue relies on SetValueWithoutNotify to clamp the
 * value and rewrite the caption, and notifies only when the clamped value differs.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transcript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DropdownBlocker.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"

namespace zarn {

ZARN_REGISTER(Dropdown);

namespace {
// Above every ordinary canvas, the blocker just below the list.
constexpr int kListOrder = 30000;

RectTransform& AddRect(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                       Vec2 size) {
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.pivot = pivot;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  return r;
}

void Note(const Dropdown& d, const std::string& what) {
  if (Transcript::enabled()) Transcript::Line("dropdown " + d.gameObject().path() + " " + what);
}
}  // namespace

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The blocker hangs from the root canvas, not from this object, so without this it would stay
  // over the screen.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::RefreshShownValue() {
  UIText* caption = captionText.get();
  if (!caption) return;
  // The value is a public field and can lie outside the options; the caption is then blanked.
  if (value >= 0 && value < static_cast<int>(options.size()))
    caption->SetText(options[static_cast<std::size_t>(value)]);
  else
    caption->SetText("");
}

void Dropdown::SetValueWithoutNotify(int v) {
  // With 3 options, 7 becomes 2. The empty case is handled apart because std::clamp needs its
  // lower bound not to exceed the upper, which would be -1.
  value = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  const int before = value;
  SetValueWithoutNotify(v);
  // The comparison is made after clamping: with 3 options and value 2, asking for 9 gives 2 again
  // and notifies nobody.
  if (value == before) return;
  Note(*this, "value " + std::to_string(value));
  onValueChanged.Invoke(value);
}

void Dropdown::ClearOptions() {
  // Neither this nor AddOptions rewrites the caption; RefreshShownValue does that.
  options.clear();
  value = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
}

void Dropdown::Show() {
  // Refusing an empty list also protects the division by n and the clamp to n - 1 further down.
  if (!IsInteractable() || IsExpanded() || options.empty()) return;
  Engine& engine = Engine::current();
  SceneObject& self = gameObject();
  const int n = static_cast<int>(options.size());
  // With 10 options and a limit of 6, six rows show, 180 units high at 30 a row. A limit below 1
  // counts as 1.
  const float visible = static_cast<float>(std::min(n, std::max(1, maxVisibleItems)));

  SceneObject& list = engine.CreateObject("Dropdown List", nullptr, &self);
  // Anchored along the drop-down's bottom edge with its pivot at the top, the list hangs below at
  // the same width.
  AddRect(list, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, visible * itemHeight});
  auto& listCanvas = list.AddComponent<Canvas>();
  listCanvas.overrideSorting = true;
  listCanvas.sortingOrder = kListOrder;
  list.AddComponent<UIImage>();

  SceneObject& bar = engine.CreateObject("Scrollbar", nullptr, &list);
  AddRect(bar, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {20, 0});
  bar.AddComponent<UIImage>();
  auto& scroll = bar.AddComponent<Scrollbar>();
  scroll.direction = UIDirection::BottomToTop;
  // For 6 visible rows of 10 the handle fills 0.6 of the bar. Value 1 is the top end, because the
  // bar runs bottom to top.
  scroll.size = std::min(1.0f, visible / static_cast<float>(n));
  scroll.SetValueWithoutNotify(1);
  scroll.navigation = Navigation::None;

  SceneObject& content = engine.CreateObject("Content", nullptr, &list);
  AddRect(content, {0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 0});
  BuildRows(content);

  // The blocker lives on the root canvas, so it covers the whole screen.
  if (const Canvas* root = Canvas::RootOf(self)) {
    SceneObject& blocker = engine.CreateObject("Blocker", nullptr, &root->gameObject());
    AddRect(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& canvas = blocker.AddComponent<Canvas>();
    canvas.overrideSorting = true;
    // One below the list, so rows win the pointer over the blocker, and the blocker wins over
    // ordinary canvases.
    canvas.sortingOrder = kListOrder - 1;
    // Fully transparent, but needed: hit testing only finds objects that carry an enabled
    // raycast-target graphic.
    blocker.AddComponent<UIImage>().color = {0, 0, 0, 0};
    blocker.AddComponent<DropdownBlocker>().dropdown = Ref<Dropdown>(this);
    blocker_ = ObjectRef(&blocker);
  }
  list_ = ObjectRef(&list);
  Note(*this, "open");

  const int current = std::clamp(value, 0, n - 1);
  if (ObjectRef row = content.Find("Item " + std::to_string(current)))
    if (auto* t = row->GetComponent<Toggle>()) t->Select();
}

void Dropdown::BuildRows(SceneObject& content) {
  Engine& engine = Engine::current();
  std::vector<Toggle*> rows;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const int index = static_cast<int>(i);
    SceneObject& row = engine.CreateObject("Item " + std::to_string(i), nullptr, &content);
    AddRect(row, {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * static_cast<float>(i)},
            {0, itemHeight});
    row.AddComponent<UIImage>();
    auto& toggle = row.AddComponent<Toggle>();
    toggle.SetIsOnWithoutNotify(index == value);
    toggle.navigation = Navigation::Explicit;
    // The listener holds a Ref, not a bare pointer, so a drop-down that is gone is simply skipped.
    // It ignores whether the toggle went on or off; either change chooses the row.
    toggle.onValueChanged.AddListener([self = Ref<Dropdown>(this), index](const Value&) {
      if (Dropdown* d = self.get()) d->Choose(index);
    });
    auto& item = row.AddComponent<DropdownItem>();
    item.dropdown = Ref<Dropdown>(this);
    item.index = index;
    SceneObject& label = engine.CreateObject("Item Label", nullptr, &row);
    AddRect(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = label.AddComponent<UIText>();
    // Keeps pointer hits on the row itself instead of on its text.
    text.raycastTarget = false;
    text.SetText(options[i]);
    rows.push_back(&toggle);
  }
  // Links need a second pass, since a row's lower neighbour does not exist yet while the row is
  // being built. The first and last rows get an empty link outward.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i]->selectOnUp = i > 0 ? Ref<Selectable>(rows[i - 1]) : Ref<Selectable>();
    rows[i]->selectOnDown = i + 1 < rows.size() ? Ref<Selectable>(rows[i + 1]) : Ref<Selectable>();
  }
}

void Dropdown::Choose(int index) {
  // Listeners of onValueChanged run while the list is still open. If one of them closes it, the
  // Hide below returns early.
  SetValue(index);
  Hide();
}

void Dropdown::Hide() {
  if (!list_ && !blocker_) return;
  // Settled before anything is destroyed, because the walk up from the selection needs the list
  // and its rows intact.
  const bool wasSelectedInside = [&] {
    auto* es = EventSystem::current();
    SceneObject* sel = es ? es->currentSelectedGameObject().get() : nullptr;
    for (SceneObject* cur = sel; cur; cur = cur->parentObject())
      if (cur == list_.get()) return true;
    return false;
  }();
  if (list_) Destroy(list_);
  if (blocker_) Destroy(blocker_);
  // Clearing the handles at once makes IsExpanded false and lets Show open a new list, whenever
  // the old objects actually go away.
  list_ = {};
  blocker_ = {};
  Note(*this, "closed");
  // The selection returns here only if it was inside the list; one made elsewhere is left alone.
  if (wasSelectedInside && isActiveAndEnabled()) Select();
}

}  // namespace zarn
