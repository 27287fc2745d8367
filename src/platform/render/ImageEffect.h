#pragma once
// A full-screen effect on a camera's object: every frame the camera renders,
// the image goes through `material` (or is copied unchanged without one).
// Effects with their own per-frame settings derive from it and override
// OnRenderImage, ending it with Blit(material) or Copy().
//
//   {"type": "ImageEffect", "material": "Sepia"}
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"

namespace zarn {

class ImageEffect : public Component {
 public:
  Material material;

  enum class Pass { None, Copied, Drawn };
  [[nodiscard]] Pass lastPass() const { return lastPass_; }
  // The material the last frame was drawn through (with its properties).
  [[nodiscard]] const Material& lastMaterial() const { return lastMaterial_; }
  [[nodiscard]] int framesDrawn() const { return drawn_; }
  [[nodiscard]] int framesCopied() const { return copied_; }

  // Called by the render pass once per frame while the effect and its camera are on.
  void RenderImage() { OnRenderImage(); }

  static void describe(Describe<ImageEffect>& d) {
    d.field("material", &ImageEffect::material).op("SetEnabled", &Component::SetEnabled);
  }

 protected:
  virtual void OnRenderImage();
  void Blit(const Material& through);
  void Copy();

 private:
  Pass lastPass_ = Pass::None;
  Material lastMaterial_;
  int drawn_ = 0;
  int copied_ = 0;
};

}  // namespace zarn
