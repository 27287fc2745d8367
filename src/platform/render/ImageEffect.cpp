#include "platform/render/ImageEffect.h"

namespace zarn {

ZARN_REGISTER(ImageEffect);

void ImageEffect::OnRenderImage() {
  if (material.empty())
    Copy();
  else
    Blit(material);
}

void ImageEffect::Blit(const Material& through) {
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
