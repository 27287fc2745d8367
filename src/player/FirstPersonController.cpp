/*
 * Moves the player, turns the view and drives footsteps and camera bob. OnUpdate handles the look,
 * the jump button and landings once per frame; OnFixedUpdate turns the stick axis into a move
 * along the ground, then advances the step cycle and places the camera. m_Jump carries a press
 * from the first to the second, and m_MoveDir keeps the vertical speed between steps. m_StepCycle
 * times both the footsteps and the dips of the camera.
 */
#include "player/FirstPersonController.h"

#include <cmath>

#include "audio/Emitters.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/Headbob.h"
#include "player/HeadbobSofia.h"

namespace zarn {

ZARN_REGISTER(FirstPersonController);

namespace {
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
  const float len2 = glm::dot(n, n);
  // Dividing by the squared length means n need not be a unit vector, and a zero normal returns v
  // unchanged. For v (1, 0, 0) and n (0.6, 0.8, 0) the result is (0.64, -0.48, 0).
  return len2 > 0 ? v - n * (glm::dot(v, n) / len2) : v;
}

// The ground under the player is whatever is not the player itself.
std::uint32_t GroundMask() {
  const int player = Layers::NameToLayer("Player");
  // A negative index means there is no such layer; shifting by it would be undefined, so the mask
  // then keeps every layer.
  return player < 0 ? Layers::kAllLayers : Layers::kAllLayers & ~(1u << player);
}

void BlockHeadbob(ObjectRef holder, bool val) {
  if (!holder) return;
  if (auto* h = holder->GetComponent<Headbob>()) h->block = val;
  if (auto* h = holder->GetComponent<HeadbobSofia>()) h->block = val;
}
}  // namespace

SceneObject* FirstPersonController::camera() const {
  if (m_Camera) return m_Camera.get();
  if (camHolder && camHolder->childCount() > 0) return camHolder->GetChild(0).get();
  return nullptr;
}

AudioSource* FirstPersonController::Emitter() const {
  return gameObject().GetComponent<AudioSource>();
}

void FirstPersonController::OnStart() {
  m_CharacterController = gameObject().GetComponent<CharacterController>();
  if (SceneObject* cam = camera()) {
    // The rest position from which each bob is measured.
    m_OriginalCameraPosition = cam->localPosition();
    m_MouseLook.Init(gameObject(), *cam);
    if (auto* c = cam->GetComponent<Camera>()) m_BaseFov = c->fieldOfView;
  }
  m_StepCycle = 0;
  m_NextStep = m_StepCycle / 2;
  m_Jumping = false;
  m_WasWalking = m_IsWalking;
}

void FirstPersonController::OnUpdate() {
  if (rotCamera)
    if (SceneObject* cam = camera()) m_MouseLook.LookRotation(gameObject(), *cam);
  // The press is held until a grounded fixed step uses it, so one that falls between two fixed
  // steps is not lost.
  if (jumpAtc && !m_Jump) m_Jump = Input::GetButtonDown("Jump");
  const bool grounded = m_CharacterController && m_CharacterController->isGrounded();
  if (!m_PreviouslyGrounded && grounded) {
    m_JumpBobTimer = m_JumpBobDuration;
    PlayLandingSound();
    m_MoveDir.y = 0;
    m_Jumping = false;
  }
  // Grounded steps leave a downward push in y. Clearing it when walking off an edge lets the fall
  // start from rest; a jump is left out because its upward speed must survive.
  if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0;
  m_PreviouslyGrounded = grounded;
}

void FirstPersonController::OnFixedUpdate() {
  CharacterController* cc = m_CharacterController;
  if (!cc) return;
  const float dt = Time::fixedDeltaTime();

  Vec2 input = RunAxis;
  const float speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
  // Just the excess is cut: (1, 1) becomes about (0.71, 0.71), while (0.5, 0) stays.
  if (glm::length(input) > 1) input = glm::normalize(input);
  if (m_IsWalking != m_WasWalking && m_UseFovKick && glm::length(cc->velocity()) > 0) {
    // A new kick replaces the one under way.
    m_FovKickTimer = 0;
    m_FovKickUp = !m_IsWalking;
  }
  m_WasWalking = m_IsWalking;

  const SceneObject& self = gameObject();
  Vec3 desired = self.forward() * input.y + self.right() * input.x;
  const float halfHeight = cc->height * 0.5f;
  RaycastHit ground;
  const Vec3 centre = self.TransformPoint(cc->center);
  Vec3 normal = kUp;
  if (Physics::SphereCast(centre, cc->radius, -kUp, &ground, halfHeight, GroundMask()))
    normal = ground.normal;
  desired = ProjectOnPlane(desired, normal);
  // The threshold avoids normalizing a zero vector when the stick is at rest. Beyond it the
  // direction has length 1, so a half-pushed stick moves at full speed.
  if (glm::length(desired) > 1e-6f) desired = glm::normalize(desired);
  // The slope's y part is dropped, so a climb or descent is slower across the ground: a direction
  // of (0.8, -0.6, 0) gives 0.8 of speed in x.
  m_MoveDir.x = desired.x * speed;
  m_MoveDir.z = desired.z * speed;

  if (cc->isGrounded()) {
    // A steady push down keeps the player in contact on slopes and steps; a jump replaces it
    // below.
    m_MoveDir.y = -m_StickToGroundForce;
    if (m_Jump) {
      m_MoveDir.y = m_JumpSpeed;
      if (AudioSource* au = Emitter(); au && m_JumpSound) {
        au->SetClip(m_JumpSound);
        au->Play();
      }
      m_Jump = false;
      m_Jumping = true;
    }
  } else {
    // dt here turns acceleration into speed, and dt in Move turns speed into distance.
    m_MoveDir += Physics::gravity() * m_GravityMultiplier * dt;
  }
  cc->Move(m_MoveDir * dt);

  ProgressStepCycle(speed);
  UpdateCameraPosition(speed);
  m_MouseLook.UpdateCursorLock();
}

void FirstPersonController::ProgressStepCycle(float speed) {
  const Vec3 v = m_CharacterController->velocity();
  // Needs both motion and stick input, so being carried along makes no steps. Walking at 2.3 with
  // a velocity of 2.3 adds 4.6 per second.
  if (glm::dot(v, v) > 0 && (RunAxis.x != 0 || RunAxis.y != 0))
    m_StepCycle += (glm::length(v) + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten)) *
                   Time::fixedDeltaTime();
  if (!(m_StepCycle > m_NextStep)) return;
  m_NextStep = m_StepCycle + m_StepInterval;
  PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
  if (!m_CharacterController || !m_CharacterController->isGrounded()) return;
  AudioSource* au = Emitter();
  auto& list = onTerrain ? grass_FootstepSounds : m_FootstepSounds;
  if (!au || list.empty()) return;
  const int n = RandomWhole(0, 3);
  au->volume = onTerrain ? 0.1f : 0.05f;
  au->PlayOneShot(at(list, n, onTerrain ? "grass_FootstepSounds" : "m_FootstepSounds"));
  std::swap(list[static_cast<std::size_t>(n)], list[0]);
}

void FirstPersonController::PlayLandingSound() {
  if (AudioSource* au = Emitter(); au && m_LandSound) {
    au->SetClip(m_LandSound);
    au->Play();
  }
  // Pushes the next footstep half a unit of the cycle away from the landing sound.
  m_NextStep = m_StepCycle + 0.5f;
}

void FirstPersonController::UpdateCameraPosition(float speed) {
  SceneObject* cam = camera();
  if (!cam) return;
  const float dt = Time::fixedDeltaTime();
  if (m_UseFovKick && m_BaseFov > 0 && m_FovKickTimer < m_FovKickTime) {
    m_FovKickTimer += dt;
    if (auto* c = cam->GetComponent<Camera>()) {
      const float t = Clamp01(m_FovKickTimer / m_FovKickTime);
      // A kick up ends at the base view plus m_FovKickAmount, and a kick down ends at the base
      // view.
      c->fieldOfView = m_BaseFov + m_FovKickAmount * (m_FovKickUp ? t : 1 - t);
    }
  }
  if (!m_UseHeadBob) return;
  // Starting from the rest position each time keeps the dips from adding up.
  Vec3 p = m_OriginalCameraPosition;
  const Vec3 v = m_CharacterController->velocity();
  if (glm::length(v) > 0 && m_CharacterController->isGrounded() && m_StepInterval > 0) {
    // One dip per step, deeper the faster the stride.
    const float phase = m_StepCycle / m_StepInterval * 3.14159265f;
    // The sine is zero at each whole interval and deepest halfway. A speed of 2.3 gives 0.46 of
    // the height, and 5 or more gives all of it.
    p.y -= m_HeadBobHeight * std::abs(std::sin(phase)) * Clamp01(speed / 5);
  }
  if (m_JumpBobTimer > 0) {
    m_JumpBobTimer -= dt;
    // The landing dip eases out as the timer runs down. A duration of 0 never gets here, so there
    // is no division by zero.
    p.y -= m_JumpBobAmount * Clamp01(m_JumpBobTimer / m_JumpBobDuration);
  }
  cam->SetLocalPosition(p);
}

void FirstPersonController::OnControllerColliderHit(const ControllerColliderHit& hit) {
  onTerrain = hit.gameObject && hit.gameObject->CompareTag("Terrain");
  // Contact purely from below is standing, and an object underfoot should not be pushed.
  if (m_CharacterController && m_CharacterController->collisionFlags() == CollisionFlags::Below)
    return;
  Rigidbody* body = hit.rigidbody();
  if (!body || body->isKinematic) return;
  body->AddForceAtPosition(m_CharacterController->velocity() * 0.1f, hit.point, ForceMode::Impulse);
}

void FirstPersonController::StopMovement(float w_speed, float r_speed) {
  m_WalkSpeed = w_speed;
  m_RunSpeed = r_speed;
  // Both speeds must be 0 to count as a stop. Other pairs release the headbob and enable the
  // controller but leave jumpAtc as it is; the respawn sets it again.
  if (w_speed == 0 && r_speed == 0) {
    BlockHeadbob(camHolder, true);
    jumpAtc = false;
  } else {
    BlockHeadbob(camHolder, false);
    SetEnabled(true);
  }
}

void FirstPersonController::RotateViewCamera(ObjectRef tr) {
  SceneObject* cam = camera();
  if (tr && cam) m_MouseLook.LookRotation(*tr, *cam);
}

void FirstPersonController::ChangeMouseSensitivity(float X, float Y) {
  m_MouseLook.XSensitivity = X;
  m_MouseLook.YSensitivity = Y;
}

}  // namespace zarn
