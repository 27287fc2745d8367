#pragma once
// A light. Headless it only keeps its settings and whether it is on; the
// flicker and lamp scripts switch it with SetEnabled.
//
//   {"type": "Light", "lightType": "Spot", "color": [1, 0.9, 0.8], "intensity": 2, "range": 15}
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/NamedEnum.h"
#include "platform/core/Reflect.h"

namespace zarn {

enum class LightType { Spot, Directional, Point, Area };
inline constexpr NamedEnumEntry<LightType> kLightTypeNames[] = {
    {LightType::Spot, "Spot"},
    {LightType::Directional, "Directional"},
    {LightType::Point, "Point"},
    {LightType::Area, "Area"}};
}  // namespace zarn
ZARN_NAMED_ENUM(zarn::LightType, zarn::kLightTypeNames);

namespace zarn {

class Light : public Component {
 public:
  LightType lightType = LightType::Point;
  Color color;
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;  // degrees, spot lights only

  static void describe(Describe<Light>& d) {
    d.field("lightType", &Light::lightType)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .op("SetEnabled", &Component::SetEnabled);
  }
};

}  // namespace zarn
