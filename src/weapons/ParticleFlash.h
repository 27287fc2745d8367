#pragma once
// A muzzle flash or an explosion as the graybox window can show it: the
// renderers on this object, and its child objects (its light, say), are on
// only while the particle system on it has particles alive, so a shot or a
// blast lights up for as long as its particles live. The light sits on a
// child so that, once out, the window draws no lamp for it either.
#include "platform/core/Core.h"
#include "platform/render/ParticleSystem.h"

namespace zarn {

class ParticleFlash : public Component {
 public:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void Show(bool val) const;
  Ref<ParticleSystem> particles_;
};

}  // namespace zarn
