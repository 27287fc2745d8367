/*
 * Gathers the image effects under a camera and records how each effect handled its last frame. No
 * pixels are touched: Blit and Copy only set the last pass and material and raise a counter.
 */
#include "platform/render/ImageEffect.h"

#include "platform/render/Camera.h"

namespace zarn {

ZARN_REGISTER(ImageEffect);

namespace {
void Collect(const SceneObject& o, bool root, std::vector<ImageEffect*>& out) {
  if (!o.activeInHierarchy()) return;
  // The root is the asking camera's own object, so only a camera further down ends the walk.
  if (!root && o.GetComponent<Camera>()) return;
  for (const auto& c : o.components())
    if (auto* fx = dynamic_cast<ImageEffect*>(c.get()); fx && fx->enabled()) out.push_back(fx);
  for (const SceneObject* child : o.children()) Collect(*child, false, out);
}
}  // namespace

std::vector<ImageEffect*> ImageEffect::Of(const Camera& camera) {
  std::vector<ImageEffect*> out;
  Of(camera, out);
  return out;
}

void ImageEffect::Of(const Camera& camera, std::vector<ImageEffect*>& out) {
  out.clear();
  Collect(camera.gameObject(), true, out);
}

void ImageEffect::OnRenderImage() {
  if (material.empty())
    Copy();
  else
    Blit(material);
}

void ImageEffect::Blit(const Material& through) {
  // An empty material counts as a copy, not as a draw.
  if (through.empty()) {
    Copy();
    return;
  }
  lastPass_ = Pass::Drawn;
  lastMaterial_ = through;
  ++drawn_;
}

void ImageEffect::Copy() {
  lastPass_ = Pass::Copied;
  lastMaterial_ = Material{};
  ++copied_;
}

}  // namespace zarn
