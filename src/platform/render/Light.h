#pragma once
// A light. Headless it only keeps its settings and whether it is on; the
// flicker and lamp scripts switch it with SetEnabled.
//
//   {"type": "Light", "lightType": "Spot", "color": [1, 0.9, 0.8], "intensity": 2, "range": 15}
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

namespace zarn {

enum class LightType { Spot, Directional, Point, Area };

template <>
struct FieldTraits<LightType> {
  static void Load(LightType& t, const Json& j, LoadContext& c);
  static Json Save(const LightType& t, const SaveContext&);
  static Value Get(const LightType& t) { return Save(t, PathSaveContext{}).get<std::string>(); }
  static void Set(LightType& t, const Value& v);
};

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
