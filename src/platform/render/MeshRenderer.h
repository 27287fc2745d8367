#pragma once
// A graybox shape drawn at its object's transform (unit size, scaled by the
// object's scale).
//
//   {"type": "MeshRenderer", "shape": "box", "materials": ["Concrete"]}
#include "platform/core/NamedEnum.h"
#include "platform/render/Renderer.h"

namespace zarn {

enum class PrimitiveShape { Box, Sphere, Capsule, Plane, Cylinder };
inline constexpr NamedEnumEntry<PrimitiveShape> kPrimitiveShapeNames[] = {
    {PrimitiveShape::Box, "box"},
    {PrimitiveShape::Sphere, "sphere"},
    {PrimitiveShape::Capsule, "capsule"},
    {PrimitiveShape::Plane, "plane"},
    {PrimitiveShape::Cylinder, "cylinder"}};
}  // namespace zarn
ZARN_NAMED_ENUM(zarn::PrimitiveShape, zarn::kPrimitiveShapeNames);

namespace zarn {

class MeshRenderer : public Renderer {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;

  static void describe(Describe<MeshRenderer>& d) {
    d.base<Renderer>().field("shape", &MeshRenderer::shape);
  }
};

}  // namespace zarn
