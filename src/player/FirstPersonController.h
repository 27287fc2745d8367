#pragma once
// The player's first-person movement controller, on the player object.
// Movement runs on the physics step: the input moves the body along the
// ground found under it, with jump, gravity and landing; a step cycle
// plays footsteps from the hard-ground or the terrain set. The look step
// runs every frame while `rotCamera` is on. The rest of the game freezes
// and releases movement with StopMovement and hands control over by
// enabling or disabling the component (FPSPlayer.ATCPlayer).
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/CharacterController.h"
#include "player/MouseLook.h"

namespace zarn {

class FirstPersonController : public Component, public ControllerColliderHitReceiver {
 public:
  bool m_IsWalking = true;
  float m_WalkSpeed = 2.3f;
  float m_RunSpeed = 7.2f;
  float m_RunstepLenghten = 0.7f;  // step lengthening while not walking
  float m_JumpSpeed = 5;
  float m_StickToGroundForce = 10;
  float m_GravityMultiplier = 2;
  float m_StepInterval = 5;
  bool m_UseFovKick = false;
  float m_FovKickAmount = 5;  // degrees added while running
  float m_FovKickTime = 0.5f;
  bool m_UseHeadBob = true;
  float m_HeadBobHeight = 0.05f;  // how far the view dips per step
  float m_JumpBobAmount = 0.1f;   // the dip on landing
  float m_JumpBobDuration = 0.2f;
  std::vector<AssetRef<AudioClip>> m_FootstepSounds;      // hard ground, at least four
  std::vector<AssetRef<AudioClip>> grass_FootstepSounds;  // terrain, at least four
  AssetRef<AudioClip> m_JumpSound;
  AssetRef<AudioClip> m_LandSound;
  bool jumpAtc = true;
  bool runAtc = true;
  bool rotCamera = true;
  bool onTerrain = false;
  ObjectRef camHolder;
  ObjectRef m_Camera;  // the view camera turned by the pitch; default the holder's child 0
  Vec2 RunAxis{0, 0};  // movement input, x sideways, y forwards
  MouseLook m_MouseLook;
  // The settings screen's names for the look sensitivities.
  float& XSensitivity = m_MouseLook.XSensitivity;
  float& YSensitivity = m_MouseLook.YSensitivity;

  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

  void StopMovement(float w_speed, float r_speed);
  void BackToWalk() { m_IsWalking = true; }
  void Runing() { m_WalkSpeed = 5; }
  void Walking() { m_WalkSpeed = 2.3f; }
  // One look step with `tr` in place of the body (the island director uses
  // it while `rotCamera` is off).
  void RotateViewCamera(ObjectRef tr);
  void ChangeMouseSensitivity(float X, float Y);
  void InvertY(float X, float Y) { ChangeMouseSensitivity(X, Y); }
  void PlayFootStepAudio();

  [[nodiscard]] bool jumping() const { return m_Jumping; }
  [[nodiscard]] Vec3 moveDirection() const { return m_MoveDir; }
  [[nodiscard]] float stepCycle() const { return m_StepCycle; }
  [[nodiscard]] float nextStep() const { return m_NextStep; }
  [[nodiscard]] SceneObject* camera() const;

  static void describe(Describe<FirstPersonController>& d) {
    using F = FirstPersonController;
    d.field("m_IsWalking", &F::m_IsWalking)
        .field("m_WalkSpeed", &F::m_WalkSpeed)
        .field("m_RunSpeed", &F::m_RunSpeed)
        .field("m_RunstepLenghten", &F::m_RunstepLenghten)
        .field("m_JumpSpeed", &F::m_JumpSpeed)
        .field("m_StickToGroundForce", &F::m_StickToGroundForce)
        .field("m_GravityMultiplier", &F::m_GravityMultiplier)
        .field("m_StepInterval", &F::m_StepInterval)
        .field("m_UseFovKick", &F::m_UseFovKick)
        .field("m_FovKickAmount", &F::m_FovKickAmount)
        .field("m_FovKickTime", &F::m_FovKickTime)
        .field("m_UseHeadBob", &F::m_UseHeadBob)
        .field("m_HeadBobHeight", &F::m_HeadBobHeight)
        .field("m_JumpBobAmount", &F::m_JumpBobAmount)
        .field("m_JumpBobDuration", &F::m_JumpBobDuration)
        .field("m_FootstepSounds", &F::m_FootstepSounds)
        .field("grass_FootstepSounds", &F::grass_FootstepSounds)
        .field("m_JumpSound", &F::m_JumpSound)
        .field("m_LandSound", &F::m_LandSound)
        .field("jumpAtc", &F::jumpAtc)
        .field("runAtc", &F::runAtc)
        .field("rotCamera", &F::rotCamera)
        .field("onTerrain", &F::onTerrain)
        .field("camHolder", &F::camHolder)
        .field("m_Camera", &F::m_Camera)
        .field("RunAxis", &F::RunAxis)
        .field("m_MouseLook", &F::m_MouseLook)
        .field("m_Jumping", &F::m_Jumping)
        .op("StopMovement", &F::StopMovement)
        .op("BackToWalk", &F::BackToWalk)
        .op("Runing", &F::Runing)
        .op("Walking", &F::Walking)
        .op("RotateViewCamera", &F::RotateViewCamera)
        .op("ChangeMouseSensitivity", &F::ChangeMouseSensitivity)
        .op("InvertY", &F::InvertY)
        .op("PlayFootStepAudio", &F::PlayFootStepAudio);
  }

 private:
  [[nodiscard]] AudioSource* Emitter() const;
  void ProgressStepCycle(float speed);
  void UpdateCameraPosition(float speed);
  void PlayLandingSound();

  CharacterController* m_CharacterController = nullptr;
  bool m_Jump = false;
  bool m_Jumping = false;
  bool m_PreviouslyGrounded = true;
  bool m_WasWalking = true;
  Vec3 m_MoveDir{0, 0, 0};
  float m_StepCycle = 0;
  float m_NextStep = 0;
  Vec3 m_OriginalCameraPosition{0, 0, 0};
  float m_BaseFov = -1;
  float m_FovKickTimer = 0;  // counts towards m_FovKickTime while a kick runs
  bool m_FovKickUp = false;
  float m_JumpBobTimer = 0;  // counts down after a landing
};

}  // namespace zarn
