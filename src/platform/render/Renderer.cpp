/*
 * Reads and replaces entries in a renderer's material list.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Errors.h"

namespace zarn {

const Material& Renderer::material() const {
  // Static, so the returned reference stays valid after the call.
  static const Material none;
  return materials.empty() ? none : materials.front();
}

void Renderer::SetMaterial(int index, const Material& m) {
  at(materials, index, "materials") = m;
}

void Renderer::SetMaterial(int index, std::string_view name) {
  // An unknown name throws before the list is touched.
  SetMaterial(index, Material::Find(name));
}

}  // namespace zarn
