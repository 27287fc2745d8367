#pragma once
// The old-film screen effect on a camera: sepia, vignette, scratches and
// dust drawn through its material; without a shader the image passes
// unchanged.
#include <string>

#include "platform/core/Core.h"
#include "platform/render/ImageEffect.h"

namespace zarn {

class Film : public ImageEffect {
 public:
  std::string oldFilmShader;      // the effect is off without it (set in the scene)
  Material curMaterial;           // what the image is drawn through
  float OldFilmEffectAmount = 1;  // 0 to 1.5
  Color sepiaColor;               // white
  std::string vignetteTexture;    // texture name, or none
  float vignetteAmount = 0.3f;    // 0 to 1
  std::string scratchesTexture;   // texture name, or none
  float scratchesYSpeed = 10;     // vertical scroll speed of the scratches
  float scratchesXSpeed = 10;     // horizontal scroll speed of the scratches
  std::string dustTexture;        // texture name, or none
  float dustYSpeed = 10;          // vertical scroll speed of the dust
  float dustXSpeed = 10;          // horizontal scroll speed of the dust
  // set by the code
  float randomValue = 0;  // -1 to 1, new every frame

  void OnUpdate() override;

  static void describe(Describe<Film>& d) {
    d.field("oldFilmShader", &Film::oldFilmShader)
        .field("curMaterial", &Film::curMaterial)
        .field("OldFilmEffectAmount", &Film::OldFilmEffectAmount)
        .field("sepiaColor", &Film::sepiaColor)
        .field("vignetteTexture", &Film::vignetteTexture)
        .field("vignetteAmount", &Film::vignetteAmount)
        .field("scratchesTexture", &Film::scratchesTexture)
        .field("scratchesYSpeed", &Film::scratchesYSpeed)
        .field("scratchesXSpeed", &Film::scratchesXSpeed)
        .field("dustTexture", &Film::dustTexture)
        .field("dustYSpeed", &Film::dustYSpeed)
        .field("dustXSpeed", &Film::dustXSpeed)
        .field("randomValue", &Film::randomValue);
  }

 protected:
  void OnRenderImage() override;
};

}  // namespace zarn
