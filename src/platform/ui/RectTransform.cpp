/*
 * Works out screen rectangles on demand and stores none of them. ScreenRectOf climbs the parents
 * to a root canvas or the top of the hierarchy, then lays each object out against its parent's
 * result on the way back. A changed ancestor therefore shows in the next call, and the cost grows
 * with depth.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace zarn {

ZARN_REGISTER(RectTransform);

namespace {
Rect FullScreen() {
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Along x, with a parent 800 wide at 0, both anchors and the pivot at 0.5, sizeDelta 160 and scale
// 2: the size is 320, the pivot lands at 400 and the left edge at 240.
Rect Layout(const RectTransform& t, const Rect& parent, float scale) {
  const Vec2 lo = parent.min() + parent.size() * t.anchorMin;
  const Vec2 hi = parent.min() + parent.size() * t.anchorMax;
  const Vec2 size = (hi - lo) + t.sizeDelta * scale;
  const Vec2 pivotAt = lo + (hi - lo) * t.pivot + t.anchoredPosition * scale;
  const Vec2 min = pivotAt - size * t.pivot;
  return {min.x, min.y, size.x, size.y};
}
}  // namespace

float RectTransform::ScaleOf(const SceneObject& o) {
  const Canvas* root = Canvas::RootOf(o);
  return root ? root->scale() : 1.0f;
}

Rect RectTransform::ScreenRectOf(const SceneObject& o) {
  // A root canvas covers the screen whatever its own rectangle says.
  if (const Canvas* c = o.GetComponent<Canvas>(); c && Canvas::RootOf(o) == c) return FullScreen();
  const SceneObject* parent = o.parentObject();
  const Rect parentRect = parent ? ScreenRectOf(*parent) : FullScreen();
  if (const auto* t = o.GetComponent<RectTransform>()) return Layout(*t, parentRect, ScaleOf(o));
  return parentRect;
}

Rect RectTransform::screenRect() const {
  return ScreenRectOf(gameObject());
}

Vec2 RectTransform::size() const {
  const float scale = ScaleOf(gameObject());
  const Rect r = screenRect();
  return scale > 0 ? r.size() / scale : r.size();
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

}  // namespace zarn
