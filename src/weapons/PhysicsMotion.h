#pragma once
// What every physics projectile shares (the plasma ball, the aliens'
// shots): launched by a force along its forward axis from the EffectSettings
// on its parents, pushed every physics step, and on contact an impact
// effect, its listed pieces switched off and the CollisionEnter listeners
// told. What a contact does to the thing hit is the kind's own rule. Not
// placed in scenes by itself.
#include <functional>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/EffectSettings.h"

namespace zarn {

// One contact, as the CollisionEnter listeners receive it.
struct PhysicsMotionHit {
  Vec3 point{0, 0, 0};           // contact point
  Collider* collider = nullptr;  // valid during the call only
  ObjectRef gameObject;          // the object hit
};

class PhysicsMotion : public Component {
 public:
  float RandomSpeedOffset = 0;  // largest random change of the launch speed
  zarn::ForceMode ForceMode = zarn::ForceMode::Impulse;  // how the launch force is applied
  bool FreezeRotation = false;                           // lock the body's rotation
  Vec3 AddRealtimeForce{0, 0, 0};                        // added every physics step
  float MinSpeed = 0;                                    // forward force added every physics step
  float ColliderRadius = 0.05f;                          // of the sphere collider it adds
  bool UseTargetPositionAfterCollision = false;          // stick to what it hit first
  ObjectRef EffectOnCollision;                           // impact effect template
  bool CollisionEffectInWorldSpace = true;  // else the effect joins the hit collider's parent
  bool LookAtNormal = true;                 // effect along the surface normal, else the shot's
  float HUE = -1;                           // tint of the impact effect when above -0.9
  std::vector<ObjectRef> DeactivateObjectsAfterCollision;  // pieces switched off at impact
  // set by the code
  bool isCollided = false;          // the first contact has happened
  bool isInitializedForce = false;  // the launch force has been applied
  float currentSpeedOffset = 0;     // random speed offset of this shot
  // Told of every contact. Code listeners only: not a scene field.
  std::vector<std::function<void(const PhysicsMotionHit&)>> CollisionEnter;

  // Ready for a launch: pieces back on, a speed offset drawn, a collider.
  void OnEnable() override;
  // The launch on the first step, then the pushes, the range and the anchor.
  void OnFixedUpdate() override;
  // Back to the launch pose, without body or collider.
  void OnDisable() override;

  static void describe(Describe<PhysicsMotion>& d) {
    d.field("RandomSpeedOffset", &PhysicsMotion::RandomSpeedOffset)
        .field("ForceMode", &PhysicsMotion::ForceMode)
        .field("FreezeRotation", &PhysicsMotion::FreezeRotation)
        .field("AddRealtimeForce", &PhysicsMotion::AddRealtimeForce)
        .field("MinSpeed", &PhysicsMotion::MinSpeed)
        .field("ColliderRadius", &PhysicsMotion::ColliderRadius)
        .field("UseTargetPositionAfterCollision", &PhysicsMotion::UseTargetPositionAfterCollision)
        .field("EffectOnCollision", &PhysicsMotion::EffectOnCollision)
        .field("CollisionEffectInWorldSpace", &PhysicsMotion::CollisionEffectInWorldSpace)
        .field("LookAtNormal", &PhysicsMotion::LookAtNormal)
        .field("HUE", &PhysicsMotion::HUE)
        .field("DeactivateObjectsAfterCollision", &PhysicsMotion::DeactivateObjectsAfterCollision)
        .field("isCollided", &PhysicsMotion::isCollided)
        .field("isInitializedForce", &PhysicsMotion::isInitializedForce)
        .field("currentSpeedOffset", &PhysicsMotion::currentSpeedOffset);
  }

 protected:
  // What a contact shows, for the kinds to call from their own contact
  // rule: the impact effect at each contact point, the CollisionEnter
  // listeners told, the listed pieces switched off. Nothing once the
  // projectile has collided when its settings detect no collisions.
  void ShowImpact(const Collision& collision);
  [[nodiscard]] const EffectSettings* settings() const { return settings_.get(); }

 private:
  void Launch();
  void RemoveBody();
  void ImpactEffect(const ContactPoint& contact, const Collider* hit);

  Ref<EffectSettings> settings_;
  Ref<Rigidbody> body_;
  Ref<SphereCollider> collider_;
  ObjectRef anchor_;  // where it sticks after its first contact
};

// Tints every material of `effect` and its children to `hue` (0..1),
// keeping each colour's saturation and brightness.
void ShiftHue(SceneObject& effect, float hue);

}  // namespace zarn
