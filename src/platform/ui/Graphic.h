#pragma once
// What UI texts and images share: a colour and whether the pointer can hit
// them. Only a graphic with a RectTransform, under an enabled canvas, on an
// active object, enabled and with `raycastTarget` set, is hit by the pointer.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  void SetColor(Color c) { color = c; }
  [[nodiscard]] Color GetColor() const { return color; }

  static void describe(Describe<Graphic>& d) {
    d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace zarn
