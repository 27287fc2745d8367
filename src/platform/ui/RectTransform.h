#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle:
//
//   {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
//    "anchoredPosition": [0, -40], "sizeDelta": [160, 30], "pivot": [0.5, 0.5]}
//
// Anchors are fractions of the parent's rectangle (equal anchors pin the
// element to one point; apart, they stretch it). `sizeDelta` is the size
// beyond the anchors' span and `anchoredPosition` the offset of the pivot
// from the anchors' point, both in canvas units: pixels of the canvas's
// reference resolution, multiplied by the canvas's scale on screen.
// An object inside a canvas without a RectTransform takes its parent's
// rectangle, so plain grouping objects do not break the layout.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Rect.h"

namespace zarn {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // Where the element is on screen, in pixels.
  [[nodiscard]] Rect screenRect() const;
  // Its size in canvas units.
  [[nodiscard]] Vec2 size() const;
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent's rectangle exactly.
  void Stretch();

  // The screen rectangle of any object: its own, its parent's when it has
  // no RectTransform, the whole screen for a root canvas or outside canvases.
  [[nodiscard]] static Rect ScreenRectOf(const SceneObject& o);
  // Pixels per canvas unit for an object: its root canvas's scale, or 1.
  [[nodiscard]] static float ScaleOf(const SceneObject& o);

  static void describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
  }
};

}  // namespace zarn
