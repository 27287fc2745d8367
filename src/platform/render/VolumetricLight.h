#pragma once
// The light-shaft effect of a light; the story switches it on with the
// component's enabled flag.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace zarn {

class VolumetricLight : public Component {
 public:
  float scatteringCoef = 0.5f;
  float extinctionCoef = 0.01f;

  static void describe(Describe<VolumetricLight>& d) {
    d.field("scatteringCoef", &VolumetricLight::scatteringCoef)
        .field("extinctionCoef", &VolumetricLight::extinctionCoef)
        .op("SetEnabled", &Component::SetEnabled);
  }
};

}  // namespace zarn
