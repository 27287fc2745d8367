#pragma once
// A full-screen effect on a camera's object: every frame the camera renders,
// the image goes through `material` (or is copied unchanged without one).
// Effects with their own per-frame settings derive from it and override
// OnRenderImage, ending it with Blit(material) or Copy().
//
//   {"type": "ImageEffect", "material": "Sepia"}
//
// A camera's effects are those on its object and on the objects below it,
// so that an effect switched by activating its own object (a child of the
// camera) comes and goes without touching the camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"

namespace zarn {

class Camera;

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

  // The effects the camera's image goes through, in that order: the active
  // and enabled ones on the camera's object, then on its descendants depth
  // first, leaving out the subtree of a descendant that is a camera itself.
  [[nodiscard]] static std::vector<ImageEffect*> Of(const Camera& camera);
  // The same into `out`, which keeps its storage: the render pass asks every frame.
  static void Of(const Camera& camera, std::vector<ImageEffect*>& out);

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
