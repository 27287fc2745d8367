#pragma once
// A graybox shape drawn at its object's transform (unit size, scaled by the
// object's scale).
//
//   {"type": "MeshRenderer", "shape": "box", "materials": ["Concrete"]}
#include "platform/render/Renderer.h"

namespace zarn {

enum class PrimitiveShape { Box, Sphere, Capsule, Plane, Cylinder };

template <>
struct FieldTraits<PrimitiveShape> {
  static void Load(PrimitiveShape& t, const Json& j, LoadContext& c);
  static Json Save(const PrimitiveShape& t, const SaveContext&);
  static Value Get(const PrimitiveShape& t) {
    return Save(t, PathSaveContext{}).get<std::string>();
  }
  static void Set(PrimitiveShape& t, const Value& v);
};

class MeshRenderer : public Renderer {
 public:
  PrimitiveShape shape = PrimitiveShape::Box;

  static void describe(Describe<MeshRenderer>& d) {
    d.base<Renderer>().field("shape", &MeshRenderer::shape);
  }
};

}  // namespace zarn
