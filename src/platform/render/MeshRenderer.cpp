#include "platform/render/MeshRenderer.h"

namespace zarn {

ZARN_REGISTER(MeshRenderer);

namespace {
constexpr const char* kShapes[] = {"box", "sphere", "capsule", "plane", "cylinder"};

bool Parse(const std::string& s, PrimitiveShape& out) {
  for (int i = 0; i < 5; ++i)
    if (s == kShapes[i]) {
      out = static_cast<PrimitiveShape>(i);
      return true;
    }
  return false;
}
}  // namespace

void FieldTraits<PrimitiveShape>::Load(PrimitiveShape& t, const Json& j, LoadContext& c) {
  if (j.is_string() && Parse(j.get<std::string>(), t)) return;
  c.Fail("expected \"box\", \"sphere\", \"capsule\", \"plane\" or \"cylinder\"");
}

Json FieldTraits<PrimitiveShape>::Save(const PrimitiveShape& t, const SaveContext&) {
  return kShapes[static_cast<int>(t)];
}

void FieldTraits<PrimitiveShape>::Set(PrimitiveShape& t, const Value& v) {
  if (!Parse(v.AsString(), t)) throw GameFault("no shape \"" + v.AsString() + "\"");
}

}  // namespace zarn
