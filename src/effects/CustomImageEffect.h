#pragma once
// A screen effect on a camera: every image drawn through one material;
// without one it passes unchanged.
#include "platform/core/Core.h"
#include "platform/render/ImageEffect.h"

namespace zarn {

class CustomImageEffect : public ImageEffect {
 public:
  Material _material;  // what the screen is drawn through (set in the scene)

  static void describe(Describe<CustomImageEffect>& d) {
    d.field("_material", &CustomImageEffect::_material);
  }

 protected:
  void OnRenderImage() override { Blit(_material); }
};

}  // namespace zarn
