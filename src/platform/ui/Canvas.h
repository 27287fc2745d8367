#pragma once
// The root of a UI tree. A root canvas covers the screen and scales its
// elements from a reference resolution:
//
//   {"type": "Canvas", "sortingOrder": 0, "referenceResolution": [1280, 720],
//    "matchWidthOrHeight": 0.5}
//
// With `scaleWithScreenSize` false the scale is the fixed `scaleFactor`.
// A canvas inside another one only matters for drawing order: with
// `overrideSorting` its subtree is drawn (and hit by the pointer) at its own
// `sortingOrder`, which is how open drop-down lists stay on top.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;
  bool scaleWithScreenSize = true;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height
  float scaleFactor = 1;

  // Pixels per canvas unit on the current screen.
  [[nodiscard]] float scale() const;
  [[nodiscard]] bool isRootCanvas() const;
  // The top-most enabled canvas at or above `o`, or null.
  [[nodiscard]] static const Canvas* RootOf(const SceneObject& o);

  void OnEnable() override;
  void OnDisable() override;

  static void describe(Describe<Canvas>& d) {
    d.field("sortingOrder", &Canvas::sortingOrder)
        .field("overrideSorting", &Canvas::overrideSorting)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor);
  }
};

}  // namespace zarn
