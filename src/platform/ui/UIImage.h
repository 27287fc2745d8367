#pragma once
// A UI image: a tinted picture (or a plain rectangle of colour). Whether it
// draws is the component's enabled flag.
//
//   {"type": "UIImage", "color": [0, 0, 0, 0.5], "sprite": "logo", "enabled": false}
#include <string>

#include "platform/ui/Graphic.h"

namespace zarn {

class UIImage : public Graphic {
 public:
  std::string sprite;    // picture name; empty draws a plain rectangle
  float fillAmount = 1;  // 0..1, for radial and bar fills

  static void describe(Describe<UIImage>& d) {
    d.base<Graphic>()
        .field("sprite", &UIImage::sprite)
        .field("fillAmount", &UIImage::fillAmount)
        .op("SetColor", &UIImage::SetColor);
  }
};

}  // namespace zarn
