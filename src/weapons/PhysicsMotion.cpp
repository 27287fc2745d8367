/*
 * Carries a shot from enable to disable. OnEnable draws the speed offset and may add a collider;
 * the first OnFixedUpdate after it calls Launch, which adds the body and the launch force. Each
 * step then pushes the body, checks the range and follows the anchor. Derived kinds pass their
 * contacts to ShowImpact, which marks the collision and creates the effects. RemoveBody, reached
 * by range or by OnDisable, takes off what OnEnable and Launch added, so the next enable can add
 * it again.
 */
#include "weapons/PhysicsMotion.h"

#include <algorithm>
#include <cmath>

#include "audio/Emitters.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace zarn {

namespace {
constexpr float kSmallest = 0.001f;
constexpr float kOffsetSteps = 10000;
// Below this the effect keeps its own colours.
constexpr float kNoHue = -0.9f;

// Rebuilds the colour from its own HSV value and saturation with a new hue; the whole part of hue
// is dropped, so 1.25 equals 0.25. For (1, 0.5, 0.5) and hue 0.25, v is 1, s is 0.5, f is 0.5, and
// sector 1 gives (0.75, 1, 0.5). Greys have s = 0 and come out unchanged.
Color WithHue(const Color& c, float hue) {
  const float maxc = std::max({c.r, c.g, c.b});
  const float minc = std::min({c.r, c.g, c.b});
  const float v = maxc;
  const float s = maxc > 0 ? (maxc - minc) / maxc : 0;
  const float h = hue - std::floor(hue);
  const float f = h * 6 - std::floor(h * 6);
  const float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (static_cast<int>(h * 6) % 6) {
    case 0:
      return {v, t, p, c.a};
    case 1:
      return {q, v, p, c.a};
    case 2:
      return {p, v, t, c.a};
    case 3:
      return {p, q, v, c.a};
    case 4:
      return {t, p, v, c.a};
    default:
      return {v, p, q, c.a};
  }
}
}  // namespace

void ShiftHue(SceneObject& effect, float hue) {
  for (Renderer* r : effect.GetComponentsInChildren<Renderer>(true))
    for (Material& m : r->materials) m.color = WithHue(m.color, hue);
}

void PhysicsMotion::OnEnable() {
  settings_ = Ref<EffectSettings>(gameObject().GetComponentInParent<EffectSettings>());
  for (const ObjectRef& piece : DeactivateObjectsAfterCollision) {
    if (!piece) continue;
    // A particle piece is switched off first, so that switching it on restarts it.
    if (piece->GetComponent<ParticleSystem>()) piece->SetActive(false);
    piece->SetActive(true);
  }
  // The draw is in whole steps of 1/10000: a RandomSpeedOffset of 0.5 gives a range of 5000, and a
  // draw of 2500 becomes 0.25.
  const int range = static_cast<int>(kOffsetSteps * RandomSpeedOffset);
  currentSpeedOffset = static_cast<float>(RandomWhole(-range, range)) / kOffsetSteps;
  if (settings_ && settings_->useCollisionDetection) {
    collider_ = Ref<SphereCollider>(&gameObject().AddComponent<SphereCollider>());
    collider_->radius = ColliderRadius;
  }
  isInitializedForce = false;
}

void PhysicsMotion::Launch() {
  // Set before the settings test, so a projectile without settings tries once and then stays
  // without a body.
  isInitializedForce = true;
  if (!settings_) return;
  auto& rb = gameObject().AddComponent<Rigidbody>();
  body_ = Ref<Rigidbody>(&rb);
  rb.mass = settings_->mass;
  rb.drag = settings_->airDrag;
  rb.useGravity = settings_->useGravity;
  if (FreezeRotation) rb.constraints = RigidbodyConstraints::FreezeRotation;
  rb.collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
  rb.interpolation = RigidbodyInterpolation::Interpolate;
  rb.AddForce(gameObject().forward() * (settings_->speed + currentSpeedOffset), ForceMode);
}

void PhysicsMotion::OnFixedUpdate() {
  if (!isInitializedForce) Launch();
  if (body_) {
    if (glm::length(AddRealtimeForce) > kSmallest) body_->AddForce(AddRealtimeForce);
    if (MinSpeed > kSmallest) body_->AddForce(gameObject().forward() * MinSpeed);
  }
  // Distance is taken from the parent's origin, where OnDisable puts the shot back. A limit of 0
  // or less means none; past the limit the body goes but the object stays.
  if (settings_ && settings_->maxDistance > 0 &&
      glm::length(gameObject().localPosition()) > settings_->maxDistance)
    RemoveBody();
  if (isCollided && UseTargetPositionAfterCollision && anchor_) {
    gameObject().SetPosition(anchor_->position());
    gameObject().SetRotation(anchor_->rotation());
  }
}

void PhysicsMotion::RemoveBody() {
  if (body_) Destroy(body_.get());
  if (collider_) Destroy(collider_.get());
  body_ = {};
  collider_ = {};
}

void PhysicsMotion::OnDisable() {
  gameObject().SetLocalPosition({0, 0, 0});
  gameObject().SetLocalRotation(Quat(1, 0, 0, 0));
  RemoveBody();
}

void PhysicsMotion::ShowImpact(const Collision& collision) {
  const bool detects = settings_ && settings_->useCollisionDetection;
  // The test is per collision, not per contact point: a first collision with three points gives
  // three effects and three rounds of listener calls, but at most one anchor.
  if (isCollided && !detects) return;
  for (const ContactPoint& contact : collision.contacts) {
    if (!isCollided) {
      isCollided = true;
      if (UseTargetPositionAfterCollision && collision.collider) {
        SceneObject& a = Engine::current().CreateObject("CollisionAnchor", nullptr,
                                                        &collision.collider->gameObject());
        a.SetPosition(contact.point);
        a.SetRotation(gameObject().rotation());
        anchor_ = &a;
      }
    }
    const PhysicsMotionHit hit{contact.point, collision.collider, collision.gameObject};
    for (const auto& listener : CollisionEnter)
      if (listener) listener(hit);
    ImpactEffect(contact, collision.collider);
  }
  for (const ObjectRef& piece : DeactivateObjectsAfterCollision) {
    if (!piece) continue;
    // Particle pieces stay active and are only stopped; OnEnable's off and on starts them again.
    if (auto* p = piece->GetComponent<ParticleSystem>())
      p->Stop();
    else
      piece->SetActive(false);
  }
}

void PhysicsMotion::ImpactEffect(const ContactPoint& contact, const Collider* hit) {
  if (!EffectOnCollision) return;
  const Quat facing = LookAtNormal ? LookRotation(contact.normal) : gameObject().rotation();
  ObjectRef effect = Instantiate(EffectOnCollision, contact.point, facing);
  if (!effect) return;
  if (HUE > kNoHue) ShiftHue(*effect, HUE);
  // The effect becomes a sibling of the hit object, not its child.
  if (!CollisionEffectInWorldSpace && hit) effect->SetParent(hit->gameObject().parent());
}

}  // namespace zarn
