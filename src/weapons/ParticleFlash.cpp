/*
 * Starts dark, then matches renderers and direct children to the live particle count at each late
 * update; without a particle system they stay off.
 */
#include "weapons/ParticleFlash.h"

#include "platform/render/Renderer.h"

namespace zarn {

ZARN_REGISTER(ParticleFlash);

void ParticleFlash::OnStart() {
  particles_ = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
  Show(false);
}

void ParticleFlash::OnLateUpdate() {
  Show(particles_ && particles_->particleCount() > 0);
}

// Writes only on a change, as this runs every frame.
void ParticleFlash::Show(bool val) const {
  for (Renderer* r : gameObject().GetComponents<Renderer>())
    if (r->enabled() != val) r->SetEnabled(val);
  for (SceneObject* child : gameObject().children())
    if (child->activeSelf() != val) child->SetActive(val);
}

}  // namespace zarn
