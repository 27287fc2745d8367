/*
 * Builds materials from JSON, either looked up by name in the manifest's "materials" section or
 * written inline in a field. ReadBody parses both forms and returns an error text. The Find with a
 * store hands that text back with false, the one that takes only a name throws it as a GameFault,
 * and Load passes it to the load context.
 */
#include "platform/render/Material.h"

#include "platform/core/Engine.h"

namespace zarn {

namespace {
bool ReadColor(const Json& j, Color& out) {
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  // Alpha stays 1 when only three numbers are given: [1, 0.9, 0.6] becomes (1, 0.9, 0.6, 1).
  float v[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::optional<float> f = NumberAs<float>(j[i]);
    if (!f) return false;
    v[i] = *f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Reads the body of a material; returns an error text or empty.
std::string ReadBody(const Json& j, Material& m) {
  if (!j.is_object()) return "expected an object";
  for (const auto& [key, v] : j.items()) {
    if (key == "name") {
      if (!v.is_string()) return "name: expected a string";
      m.name = v.get<std::string>();
    } else if (key == "shader") {
      if (!v.is_string()) return "shader: expected a string";
      m.shader = v.get<std::string>();
    } else if (key == "color") {
      if (!ReadColor(v, m.color)) return "color: expected [r, g, b] or [r, g, b, a]";
    } else if (v.is_number()) {
      // Any key not named above is a property, sorted by the type of its value: 0.5 goes to
      // floats, a string to textures, [1, 0, 0] to colors.
      const std::optional<float> f = NumberAs<float>(v);
      if (!f) return key + ": " + NumberMisfit<float>(v);
      m.floats[key] = *f;
    } else if (v.is_string()) {
      m.textures[key] = v.get<std::string>();
    } else {
      Color c;
      if (!ReadColor(v, c)) return key + ": expected a number, a texture name or a colour";
      m.colors[key] = c;
    }
  }
  return {};
}
}  // namespace

float Material::GetFloat(std::string_view prop) const {
  // A missing property reads as 0; HasProperty tells it apart from a stored 0.
  auto it = floats.find(prop);
  return it == floats.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view prop) const {
  return floats.count(prop) || colors.count(prop) || textures.count(prop);
}

bool Material::Find(const AssetStore& store, std::string_view name, Material& out,
                    std::string* error) {
  const auto& section = store.section("materials");
  auto it = section.find(std::string(name));
  if (it == section.end()) {
    if (error) *error = "no material named \"" + std::string(name) + "\" in the asset manifest";
    return false;
  }
  Material m;
  m.name = std::string(name);
  const std::string bad = ReadBody(*it, m);
  if (!bad.empty()) {
    if (error) *error = "material \"" + std::string(name) + "\": " + bad;
    return false;
  }
  // Set again because the body may carry its own "name"; the manifest key wins.
  m.name = std::string(name);
  // Written only on success, so a failed lookup leaves the caller's material as it was.
  out = std::move(m);
  return true;
}

Material Material::Find(std::string_view name) {
  Material m;
  std::string error;
  if (!Find(Engine::current().assets(), name, m, &error)) throw GameFault(error);
  return m;
}

void FieldTraits<Material>::Load(Material& t, const Json& j, LoadContext& c) {
  if (j.is_null()) {
    t = Material{};
  } else if (j.is_string()) {
    std::string error;
    if (!Material::Find(c.assets(), j.get<std::string>(), t, &error)) c.Fail(error);
  } else if (j.is_object()) {
    Material m;
    // Without a name the material would count as empty(), and an inline body need not give one.
    m.name = "inline";
    const std::string bad = ReadBody(j, m);
    if (!bad.empty()) c.Fail(bad);
    t = std::move(m);
  } else {
    c.Fail("expected the name of a material or a material object");
  }
}

}  // namespace zarn
