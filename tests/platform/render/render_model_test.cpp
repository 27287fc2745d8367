/*
 * Checks the render components by the state they report: lights, renderers, lines, particles,
 * image effects, video, and the display and quality settings. Objects come either from scene JSON
 * or from code, and the engine is then stepped so that their behaviour over time shows in
 * counters, flags and the transcript. The fixture writes a small asset catalogue before its engine
 * is built, and the tests refer to that catalogue's materials, clip, resolutions and quality
 * levels by name or index.
 */
#include <gtest/gtest.h>

#include "../core/Fixtures.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VideoPlayer.h"
#include "platform/render/VolumetricLight.h"

namespace zarn {
namespace {

// Tests depend on these exact values: Intro lasts 2 seconds, the second resolution is 1920 x 1080,
// and quality has only the levels 0 and 1. Change them together with the expectations below.
EngineConfig RenderConfig() {
  EngineConfig c = testing::BareConfig("render");
  testing::WriteFile(c.contentDir / "assets.json", R"({
    "materials": {
      "LampOn": {"color": [1, 0.9, 0.6], "shader": "Unlit", "_Glow": 2},
      "LampOff": {"color": [0.2, 0.2, 0.2]},
      "Glass": {"color": [1, 1, 1, 0.3]},
      "Sepia": {"shader": "OldFilm"}},
    "videos": {"Intro": {"length": 2}},
    "display": {"resolutions": [[1280, 720], [1920, 1080]], "quality": ["Low", "High"]}})");
  return c;
}

class RenderModelTest : public ::testing::Test {
 protected:
  Engine engine{RenderConfig()};

  // The last argument is the source name that content errors quote, which the bad content test
  // looks for.
  Scene& Load(const char* json) {
    return engine.scenes().LoadFromJson("S", Json::parse(json), "S.json");
  }
};

TEST_F(RenderModelTest, SceneFilesPlaceLightsRenderersAndEffects) {
  Load(R"({"objects": [
    {"name": "Lamp", "components": [
      {"type": "Light", "lightType": "Spot", "intensity": 2, "range": 15},
      {"type": "VolumetricLight", "enabled": false},
      {"type": "MeshRenderer", "shape": "sphere", "materials": ["LampOn", "Glass", "Glass"]}]},
    {"name": "Beam", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 5]]}]}]})");
  SceneObject& lamp = *FindByName("Lamp");
  auto* light = lamp.GetComponent<Light>();
  EXPECT_EQ(light->lightType, LightType::Spot);
  EXPECT_FLOAT_EQ(light->range, 15);
  // A disabled component is still found by GetComponent; only its enabled flag differs.
  EXPECT_FALSE(lamp.GetComponent<VolumetricLight>()->enabled());
  auto* mesh = lamp.GetComponent<MeshRenderer>();
  EXPECT_EQ(mesh->shape, PrimitiveShape::Sphere);
  ASSERT_EQ(mesh->materials.size(), 3u);
  EXPECT_FLOAT_EQ(mesh->material().GetFloat("_Glow"), 2);
  // A lamp switch replaces only the first of its materials.
  Value args[] = {0, "LampOff"};
  // Goes through the operation table by name with generic values, so the lookup and the argument
  // conversion are tested as well as the method itself.
  mesh->type().FindOp("SetMaterial")->call(*mesh, args);
  EXPECT_EQ(mesh->materials[0].name, "LampOff");
  EXPECT_EQ(mesh->materials[1].name, "Glass");
  EXPECT_EQ(mesh->materials[2].name, "Glass");
  // Asking for the base type must find the derived component.
  EXPECT_EQ(lamp.GetComponent<Renderer>(), mesh) << "found as a Renderer";
  // Three materials take the indices 0 to 2, so 3 is refused and the list does not grow. An
  // unknown material name is refused too.
  EXPECT_THROW(mesh->SetMaterial(3, "LampOn"), GameFault);
  EXPECT_THROW(mesh->SetMaterial(0, "Nope"), GameFault);

  auto* beam = FindByName("Beam")->GetComponent<LineRenderer>();
  // Setting a position overwrites an existing point and never appends: with two points, index 1 is
  // the last one valid.
  beam->SetPosition(1, {0, 0, 12});
  EXPECT_EQ(beam->positionCount(), 2);
  EXPECT_FLOAT_EQ(beam->GetPosition(1).z, 12);
  EXPECT_THROW(beam->SetPosition(2, {}), GameFault);
}

// Each scene has one bad field: an unknown material, an unknown shape, and a number where a light
// type name belongs. Loading must throw a ContentError whose text names both the source file and a
// field.
TEST_F(RenderModelTest, BadRenderContentNamesTheField) {
  for (
      const char* json :
      {R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "materials": ["Nope"]}]}]})",
       R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "shape": "cone"}]}]})",
       R"({"objects": [{"name": "A", "components": [{"type": "Light", "lightType": 3}]}]})"}) {
    try {
      Load(json);
      ADD_FAILURE() << "accepted " << json;
    } catch (const ContentError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("S.json"), std::string::npos) << what;
      EXPECT_TRUE(what.find("materials") != std::string::npos ||
                  what.find("shape") != std::string::npos ||
                  what.find("lightType") != std::string::npos)
          << what;
    }
  }
}

TEST_F(RenderModelTest, DisplaySettingsQualityAndLightProbes) {
  Transcript::Capture capture;
  ASSERT_EQ(Display::resolutions().size(), 2u);
  EXPECT_EQ(Display::resolutions()[1], (Resolution{1920, 1080}));
  // Passing the current full-screen state back in changes the size alone.
  Display::SetResolution(1920, 1080, Display::fullScreen());
  EXPECT_EQ(Display::width(), 1920);
  Display::SetFullScreen(false);
  EXPECT_FALSE(Display::fullScreen());
  EXPECT_EQ(Display::height(), 1080) << "the full-screen switch keeps the resolution";
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "High"}));
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  // A level past the end is clamped to the last one, so 7 becomes 1.
  QualitySettings::SetQualityLevel(7);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  LightProbes::Tetrahedralize();
  LightProbes::Tetrahedralize();
  EXPECT_EQ(LightProbes::tetrahedralizeCount(), 2);
  EXPECT_TRUE(capture.Contains("display 1920x1080 windowed"));
  EXPECT_TRUE(capture.Contains("quality 0 \"Low\""));
}

TEST_F(RenderModelTest, ParticlesEmitOnGameTimeAndStop) {
  SceneObject& o = engine.CreateObject("Muzzle");
  auto& ps = o.AddComponent<ParticleSystem>();
  // Stopping and zeroing the rate leave Emit as the only source of particles, so the counts below
  // are exact.
  ps.Stop();
  ps.rateOverTime = 0;
  ps.startLifetime = 0.5f;
  ps.Emit(10);
  EXPECT_EQ(ps.emittedCount(), 10);
  EXPECT_TRUE(ps.isPlaying()) << "alive particles keep it playing";
  // A quarter second is within the half second lifetime, so all ten are alive. The next run brings
  // their age to 0.75 seconds and they are gone, which also ends isPlaying.
  engine.RunFor(0.25);
  EXPECT_EQ(ps.particleCount(), 10);
  engine.RunFor(0.5);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());

  ps.rateOverTime = 20;
  ps.loop = false;
  ps.duration = 1;
  ps.Play();
  engine.RunFor(0.5);
  // The emitted count is cumulative and Play does not reset it: the 10 from before plus 0.5 s * 20
  // per second make 20. The tolerance of 1 allows for where the frames fall.
  EXPECT_NEAR(static_cast<double>(ps.emittedCount()), 20, 1);
  Time::SetTimeScale(0);
  engine.RunFor(1.0);
  EXPECT_NEAR(static_cast<double>(ps.emittedCount()), 20, 1) << "a frozen game emits nothing";
  Time::SetTimeScale(1);
  // Only half a second of the one-second cycle is left, so this full second adds 10 particles, not
  // 20. Without looping, emission then stops.
  engine.RunFor(1.0);
  EXPECT_NEAR(static_cast<double>(ps.emittedCount()), 30, 1) << "one second of a one-second cycle";
  EXPECT_FALSE(ps.isEmitting());
}

// An effect that sets its material's properties every frame before drawing.
class TintEffect : public ImageEffect {
 public:
  float amount = 0;
  static void describe(Describe<TintEffect>& d) { d.base<ImageEffect>(); }

 protected:
  // The property has to be set before Blit, since the material passed there is the one the frame
  // is drawn with. The amount counts calls, so after two frames it must read 2, which shows that
  // the hook ran once per frame.
  void OnRenderImage() override {
    amount += 1;
    material.SetFloat("_EffectAmount", amount);
    Blit(material);
  }
};
ZARN_REGISTER(TintEffect);

// However high the rate, no more are owed than can be alive at once.
TEST_F(RenderModelTest, AHugeEmissionRateFillsTheSystemAndNoMore) {
  auto& ps = engine.CreateObject("Storm").AddComponent<ParticleSystem>();
  ps.maxParticles = 50;
  // The lifetime is far longer than the run, so no particle dies and frees a place; the emitted
  // total therefore stays equal to the 50 alive.
  ps.startLifetime = 10;
  // Close to the largest float. Even one frame's share is far beyond any integer type, so the
  // number owed has to be limited before it is converted to a count.
  ps.rateOverTime = 3e38f;
  ps.Play();
  engine.RunFor(0.1);
  EXPECT_EQ(ps.particleCount(), 50);
  EXPECT_EQ(ps.emittedCount(), 50);
}

TEST_F(RenderModelTest, ImageEffectsRunOncePerFrameOnEnabledCameras) {
  SceneObject& cam = engine.CreateObject("Cam");
  cam.AddComponent<Camera>();
  // Left without a material for the first two frames, so it takes the copy path, which has its own
  // counter apart from framesDrawn.
  auto& plain = cam.AddComponent<ImageEffect>();
  auto& tint = cam.AddComponent<TintEffect>();
  tint.material = Material::Find("Sepia");
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  EXPECT_EQ(plain.lastPass(), ImageEffect::Pass::Copied) << "no material: copied unchanged";
  EXPECT_EQ(plain.framesCopied(), 2);
  EXPECT_EQ(tint.framesDrawn(), 2);
  EXPECT_FLOAT_EQ(tint.lastMaterial().GetFloat("_EffectAmount"), 2);
  EXPECT_EQ(tint.lastMaterial().shader, "OldFilm");
  tint.SetEnabled(false);
  cam.GetComponent<Camera>()->SetEnabled(false);
  // With a material the effect would now draw, so a count of 0 can only come from the disabled
  // camera.
  plain.material = Material::Find("Sepia");
  engine.Step(1.0 / 60);
  EXPECT_EQ(tint.framesDrawn(), 2);
  EXPECT_EQ(plain.framesDrawn(), 0) << "a disabled camera renders nothing";
}

TEST_F(RenderModelTest, VideoPlayerDestroysItsObjectWhenTheClipEnds) {
  Transcript::Capture capture;
  Load(
      R"({"objects": [{"name": "Video", "components": [{"type": "VideoPlayer", "clip": "Intro"}]}]})");
  // An ObjectRef turns false once its object is destroyed, so it can be tested afterwards. The raw
  // player pointer must not be used after the clip ends.
  ObjectRef video = FindByName("Video");
  auto* player = video->GetComponent<VideoPlayer>();
  int ends = 0;
  player->loopPointReached.push_back([&](VideoPlayer&) { ++ends; });
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FLOAT_EQ(player->clipLength(), 2);
  // Just short of the 2 second clip; the next run passes its end at 2.1 seconds. The scene does
  // not set destroyOnEnd, so this also covers its default.
  engine.RunFor(1.9);
  EXPECT_TRUE(video);
  engine.RunFor(0.2);
  EXPECT_FALSE(video) << "destroyed at the end of the sequence";
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(capture.Contains("video end \"Intro\" at /Video"));
}

}  // namespace
}  // namespace zarn
