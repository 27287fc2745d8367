#pragma once
// Materials are values: a renderer's list holds its own copies, so changing
// one renderer's material never changes another's. Named materials come
// from the "materials" section of the asset manifest:
//
//   "materials": {"LampOn": {"color": [1, 0.9, 0.6], "shader": "Unlit"}}
//
// Scene fields name them ("LampOn") or give one inline ({"color": [...]}).
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

namespace zarn {

class AssetStore;

struct Material {
  std::string name;  // empty: no material
  std::string shader;
  Color color;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, std::string, std::less<>> textures;

  [[nodiscard]] bool empty() const { return name.empty(); }
  void SetFloat(std::string_view prop, float v) { floats[std::string(prop)] = v; }
  void SetColor(std::string_view prop, const Color& c) { colors[std::string(prop)] = c; }
  void SetTexture(std::string_view prop, std::string texture) {
    textures[std::string(prop)] = std::move(texture);
  }
  [[nodiscard]] float GetFloat(std::string_view prop) const;
  [[nodiscard]] bool HasProperty(std::string_view prop) const;

  // The named material of the running engine's manifest; throws GameFault
  // when the manifest has none of that name.
  [[nodiscard]] static Material Find(std::string_view name);
  // Null-safe form for loaders: false when `store` has no such material.
  static bool Find(const AssetStore& store, std::string_view name, Material& out,
                   std::string* error = nullptr);
};

template <>
struct FieldTraits<Material> {
  static void Load(Material& t, const Json& j, LoadContext& c);
  static Json Save(const Material& t, const SaveContext&) {
    return t.empty() ? Json() : Json(t.name);
  }
  static Value Get(const Material& t) { return t.empty() ? Value() : Value(t.name); }
  static void Set(Material& t, const Value& v) {
    t = v.isNone() ? Material{} : Material::Find(v.AsString());
  }
};

}  // namespace zarn
