// The small weapon pieces on their own: the laser sight's beam length, the
// weapon camera's matrices for the shaders, the flash that shows a burst
// of particles in the graybox window, and the test block's log line.
#include "../platform/core/Fixtures.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shader.h"
#include "weapons/Cubo.h"
#include "weapons/Laser.h"
#include "weapons/ParticleFlash.h"
#include "weapons/SetWeaponProjectionMatrix.h"

namespace zarn::testing {
namespace {

constexpr int kLaserLayer = 7;

class WeaponPieces : public ::testing::Test {
 protected:
  // The box is 1 thick and centred on z, so its near face lies at z - 0.5. The object is returned
  // so that a test can destroy it later.
  SceneObject& Wall(float z, int layer) {
    SceneObject& w = engine.CreateObject("Wall");
    w.SetPosition({0, 0, z});
    w.SetLayer(layer);
    w.AddComponent<BoxCollider>().size = {4, 4, 1};
    return w;
  }
  void Frame() { engine.Step(1.0 / 60); }

  Engine engine{BareConfig("weapon-pieces")};
};

TEST_F(WeaponPieces, TheLaserReachesTheFirstObstacleOnItsLayerOrItsFullLength) {
  SceneObject& beam = engine.CreateObject("Beam");
  auto& line = beam.AddComponent<LineRenderer>();
  // The points are relative to the beam object, so the end point's z is the beam length itself.
  line.useWorldSpace = false;
  line.positions = {{0, 0, 0}, {0, 0, 1}};
  auto& laser = beam.AddComponent<Laser>();
  laser.laser = &beam;
  laser.distancia = 20;
  Frame();
  EXPECT_EQ(line.GetPosition(1), Vec3(0, 0, 20)) << "nothing in the way";

  Wall(6, 0);
  Frame();
  EXPECT_EQ(line.GetPosition(1), Vec3(0, 0, 20)) << "the default layer does not stop it";

  SceneObject& target = Wall(8, kLaserLayer);
  Frame();
  // The wall's centre is at 8 and half its thickness is 0.5, so the beam ends at 8 - 0.5 = 7.5.
  // The wall at 6 is still there and is nearer, yet must be passed through.
  EXPECT_NEAR(line.GetPosition(1).z, 7.5f, 1e-3) << "to the face of the wall on layer 7";

  Destroy(&target);
  Frame();
  Frame();
  EXPECT_EQ(line.GetPosition(1), Vec3(0, 0, 20));
}

TEST_F(WeaponPieces, TheWeaponCameraPublishesItsMatricesAndPassesTheImageOn) {
  SceneObject& cam = engine.CreateObject("WeaponCamera");
  cam.SetPosition({1, 2, 3});
  // The offset and rotation keep the view matrix from being the identity; otherwise proj * view
  // would equal proj and a missing factor would go unnoticed.
  cam.SetEulerAngles({10, 30, 0});
  auto& camera = cam.AddComponent<Camera>();
  auto& effect = cam.AddComponent<SetWeaponProjectionMatrix>();
  effect.SourceCam = Ref<Camera>(&camera);
  Frame();
  const Mat4 proj = camera.projectionMatrix();
  const Mat4 view = camera.worldToCameraMatrix();
  EXPECT_EQ(effect.lastPass(), ImageEffect::Pass::Copied);
  EXPECT_EQ(Shader::GetGlobalMatrix("_CustomProjMatrix"), proj);
  EXPECT_EQ(Shader::GetGlobalMatrix("_PrevCustomVP"), proj * view);
  EXPECT_EQ(effect.prevProjMatrix, proj);
  EXPECT_EQ(effect.lastView, view);

  cam.SetPosition({5, 2, 3});
  Frame();
  EXPECT_EQ(Shader::GetGlobalMatrix("_PrevCustomVP"), proj * camera.worldToCameraMatrix())
      << "taken again for every image";
}

TEST_F(WeaponPieces, AFlashIsSeenOnlyWhileItsParticlesLive) {
  SceneObject& flash = engine.CreateObject("Flash");
  auto& ps = flash.AddComponent<ParticleSystem>();
  // With no play on awake and a rate of 0, the ten particles from Emit are the only ones, so the
  // first check sees none alive.
  ps.playOnAwake = false;
  ps.loop = false;
  ps.rateOverTime = 0;
  ps.startLifetime = 0.1f;
  auto& mesh = flash.AddComponent<MeshRenderer>();
  SceneObject& lamp = engine.CreateObject("Light", nullptr, &flash);
  lamp.AddComponent<Light>();
  flash.AddComponent<ParticleFlash>();
  Frame();
  EXPECT_FALSE(mesh.enabled());
  EXPECT_FALSE(lamp.activeSelf()) << "an unlit lamp would still be drawn";
  ps.Emit(10);
  Frame();
  EXPECT_TRUE(mesh.enabled());
  EXPECT_TRUE(lamp.activeSelf());
  // 0.2 s is twice the lifetime of 0.1 s, so all ten are gone, while the single frame before,
  // about 0.017 s, left them alive.
  StepSeconds(engine, 0.2);
  EXPECT_FALSE(mesh.enabled());
  EXPECT_FALSE(lamp.activeSelf());
}

TEST_F(WeaponPieces, TheTestBlockLogsWhatHitsIt) {
  Transcript::Capture capture;
  SceneObject& block = engine.CreateObject("Cubo");
  block.AddComponent<BoxCollider>().size = {2, 1, 2};
  block.AddComponent<Cubo>();
  SceneObject& ball = engine.CreateObject("FallingCrate");
  // Only the crate has a Rigidbody, so it is the one that falls. Its name differs from the
  // block's, so finding it in the log shows that the line names what hit.
  ball.SetPosition({0, 2, 0});
  ball.AddComponent<BoxCollider>();
  ball.AddComponent<Rigidbody>();
  StepSeconds(engine, 1.5);
  EXPECT_TRUE(capture.Contains("FallingCrate"));
}

}  // namespace
}  // namespace zarn::testing
