// Screen effects as the render pass sees them: the old film and the screen
// material through their materials (or passed unchanged), and which
// effects a camera's image goes through, in which order, as the window
// gathers them.
#include <set>

#include "EffectsFixture.h"
#include "effects/CustomImageEffect.h"
#include "effects/Film.h"
#include "platform/render/Camera.h"
#include "platform/window/GrayboxScene.h"

namespace zarn::testing {
namespace {

constexpr const char* kCamera = R"({"name": "Cam", "tag": "MainCamera",
  "components": [{"type": "Camera"}, )";

TEST_F(EffectsTest, FilmWithoutItsShaderPassesTheImageUnchanged) {
  Load(std::string(kCamera) + R"({"type": "Film", "vignetteTexture": "Vignette"}]})");
  Run(0.5);
  const Film& film = On<Film>("/Cam");
  EXPECT_EQ(film.lastPass(), ImageEffect::Pass::Copied);
  EXPECT_EQ(film.framesDrawn(), 0);
  EXPECT_GT(film.framesCopied(), 20);
}

TEST_F(EffectsTest, FilmSetsItsMaterialFromItsSettingsEveryFrame) {
  Load(std::string(kCamera) + R"({"type": "Film", "oldFilmShader": "OldFilm",
      "sepiaColor": [1, 0.8, 0.5, 1], "OldFilmEffectAmount": 3, "vignetteAmount": -2,
      "vignetteTexture": "Vignette", "scratchesTexture": "Scratches",
      "scratchesXSpeed": 4, "scratchesYSpeed": 6}]})");
  Run(0.5);
  Film& film = On<Film>("/Cam");
  EXPECT_EQ(film.lastPass(), ImageEffect::Pass::Drawn);
  // Out-of-range settings are brought back every frame.
  EXPECT_FLOAT_EQ(film.OldFilmEffectAmount, 1.5f);
  EXPECT_FLOAT_EQ(film.vignetteAmount, 0);
  const Material& m = film.lastMaterial();
  EXPECT_EQ(m.shader, "OldFilm") << "made from the shader when the scene gives no material";
  EXPECT_EQ(m.colors.at("_SepiaColor"), (Color{1, 0.8f, 0.5f, 1}));
  EXPECT_FLOAT_EQ(m.GetFloat("_EffectAmount"), 1.5f);
  EXPECT_FLOAT_EQ(m.GetFloat("_VignetteAmount"), 0);
  EXPECT_EQ(m.textures.at("_VignetteTex"), "Vignette");
  EXPECT_EQ(m.textures.at("_ScratchesTex"), "Scratches");
  EXPECT_FLOAT_EQ(m.GetFloat("_ScratchesXSpeed"), 4);
  EXPECT_FLOAT_EQ(m.GetFloat("_ScratchesYSpeed"), 6);
  // No dust texture: no dust settings, and no random value handed over.
  EXPECT_FALSE(m.HasProperty("_DustTex"));
  EXPECT_FALSE(m.HasProperty("_dustXSpeed"));
  EXPECT_FALSE(m.HasProperty("_RandomValue"));

  film.dustTexture = "Dust";
  std::set<float> values;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_GE(film.randomValue, -1);
    EXPECT_LE(film.randomValue, 1);
    EXPECT_FLOAT_EQ(film.lastMaterial().GetFloat("_RandomValue"), film.randomValue);
    values.insert(film.randomValue);
  }
  EXPECT_GT(values.size(), 25u) << "a new value every frame";
  EXPECT_FLOAT_EQ(film.lastMaterial().GetFloat("_dustXSpeed"), 10);
}

TEST_F(EffectsTest, ScreenMaterialDrawsThroughItsMaterialOrPassesUnchanged) {
  Load(std::string(kCamera) + R"({"type": "CustomImageEffect", "_material": "Wobble"}]},
       {"name": "Cam2", "components": [{"type": "Camera"}, {"type": "CustomImageEffect"}]})");
  Run(0.2);
  EXPECT_EQ(On<CustomImageEffect>("/Cam").lastPass(), ImageEffect::Pass::Drawn);
  EXPECT_EQ(On<CustomImageEffect>("/Cam").lastMaterial().name, "Wobble");
  EXPECT_EQ(On<CustomImageEffect>("/Cam2").lastPass(), ImageEffect::Pass::Copied);
}

// The camera of a player rig with the story's wobble filter below it, and
// the film on the camera itself; a second camera below carries its own.
constexpr const char* kRig = R"(
  {"name": "Cam", "tag": "MainCamera",
   "components": [{"type": "Camera"},
     {"type": "Film", "oldFilmShader": "OldFilm", "sepiaColor": [1, 0.8, 0.5, 1]}],
   "children": [
     {"name": "Wobble", "active": false,
      "components": [{"type": "CustomImageEffect", "_material": "Wobble"}]},
     {"name": "WeaponCam", "components": [{"type": "Camera"},
       {"type": "CustomImageEffect", "_material": "Glass"}]}]})";

TEST_F(EffectsTest, EffectsBelowTheCameraComeAndGoWithTheirObjects) {
  Load(kRig);
  const Camera& cam = On<Camera>("/Cam");
  ASSERT_EQ(ImageEffect::Of(cam).size(), 1u);
  window::GrayboxFrame frame;
  window::CollectGraybox(*engine, 16.0f / 9, frame);
  ASSERT_EQ(frame.effects.size(), 1u);
  EXPECT_EQ(frame.effects[0].shader, "OldFilm");

  // The story switches the filter on by its object.
  Obj("/Cam/Wobble").SetActive(true);
  Frames(1);
  const auto fx = ImageEffect::Of(cam);
  ASSERT_EQ(fx.size(), 2u);
  EXPECT_EQ(fx[0], &On<Film>("/Cam")) << "the camera's own first";
  EXPECT_EQ(fx[1], &On<CustomImageEffect>("/Cam/Wobble"));
  window::CollectGraybox(*engine, 16.0f / 9, frame);
  ASSERT_EQ(frame.effects.size(), 2u);
  EXPECT_EQ(frame.effects[1].name, "Wobble");
  // The other camera's effect runs for that camera only.
  EXPECT_EQ(ImageEffect::Of(On<Camera>("/Cam/WeaponCam")).size(), 1u);
  const int drawn = On<CustomImageEffect>("/Cam/WeaponCam").framesDrawn();
  Frames(3);
  EXPECT_EQ(On<CustomImageEffect>("/Cam/WeaponCam").framesDrawn(), drawn + 3);

  // ... and off again: it neither runs nor shows.
  Obj("/Cam/Wobble").SetActive(false);
  const int wobbled = On<CustomImageEffect>("/Cam/Wobble").framesDrawn();
  Frames(3);
  EXPECT_EQ(On<CustomImageEffect>("/Cam/Wobble").framesDrawn(), wobbled);
  window::CollectGraybox(*engine, 16.0f / 9, frame);
  EXPECT_EQ(frame.effects.size(), 1u);

  // An effect that copies is not drawn by the window.
  On<Film>("/Cam").oldFilmShader.clear();
  Frames(1);
  window::CollectGraybox(*engine, 16.0f / 9, frame);
  EXPECT_TRUE(frame.effects.empty());
}

}  // namespace
}  // namespace zarn::testing
