/*
 * Each update limits the two strengths and draws a new random value, and the image pass then
 * copies the fields into the material and draws the image through it.
 */
#include "effects/Film.h"

#include <algorithm>

#include "effects/RandomRange.h"

namespace zarn {

ZARN_REGISTER(Film);

void Film::OnUpdate() {
  vignetteAmount = std::clamp(vignetteAmount, 0.0f, 1.0f);
  // The limit is stored back in the field, so a strength of 2 reads 1.5 from here on.
  OldFilmEffectAmount = std::clamp(OldFilmEffectAmount, 0.0f, 1.5f);
  randomValue = RandomRange(-1.0f, 1.0f);
}

void Film::OnRenderImage() {
  if (oldFilmShader.empty()) {
    Copy();
    return;
  }
  // A scene that names only the shader gets a material made from it.
  if (curMaterial.empty()) {
    curMaterial.name = "OldFilm";
    curMaterial.shader = oldFilmShader;
  }
  curMaterial.SetColor("_SepiaColor", sepiaColor);
  curMaterial.SetFloat("_VignetteAmount", vignetteAmount);
  curMaterial.SetFloat("_EffectAmount", OldFilmEffectAmount);
  // A texture without a name is not sent, so the material keeps whatever it already holds there;
  // the scratch and dust settings are skipped along with their textures.
  if (!vignetteTexture.empty()) curMaterial.SetTexture("_VignetteTex", vignetteTexture);
  if (!scratchesTexture.empty()) {
    curMaterial.SetTexture("_ScratchesTex", scratchesTexture);
    curMaterial.SetFloat("_ScratchesYSpeed", scratchesYSpeed);
    curMaterial.SetFloat("_ScratchesXSpeed", scratchesXSpeed);
  }
  if (!dustTexture.empty()) {
    curMaterial.SetTexture("_DustTex", dustTexture);
    curMaterial.SetFloat("_dustYSpeed", dustYSpeed);
    curMaterial.SetFloat("_dustXSpeed", dustXSpeed);
    curMaterial.SetFloat("_RandomValue", randomValue);
  }
  Blit(curMaterial);
}

}  // namespace zarn
