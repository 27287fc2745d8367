#include "platform/render/Light.h"

namespace zarn {

ZARN_REGISTER(Light);

namespace {
constexpr const char* kNames[] = {"Spot", "Directional", "Point", "Area"};

bool Parse(const std::string& s, LightType& out) {
  for (int i = 0; i < 4; ++i)
    if (s == kNames[i]) {
      out = static_cast<LightType>(i);
      return true;
    }
  return false;
}
}  // namespace

void FieldTraits<LightType>::Load(LightType& t, const Json& j, LoadContext& c) {
  if (j.is_string() && Parse(j.get<std::string>(), t)) return;
  c.Fail("expected \"Spot\", \"Directional\", \"Point\" or \"Area\"");
}

Json FieldTraits<LightType>::Save(const LightType& t, const SaveContext&) {
  return kNames[static_cast<int>(t)];
}

void FieldTraits<LightType>::Set(LightType& t, const Value& v) {
  if (!Parse(v.AsString(), t)) throw GameFault("no light type \"" + v.AsString() + "\"");
}

}  // namespace zarn
