#pragma once
// What every drawn thing shares: an enabled flag and a list of materials.
// Not placed in scenes by itself: MeshRenderer and LineRenderer are.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/render/Material.h"

namespace zarn {

class Renderer : public Component {
 public:
  std::vector<Material> materials;

  // The first material, or an empty one.
  [[nodiscard]] const Material& material() const;
  // Replaces entry i; an index outside the list stops the calling operation.
  void SetMaterial(int index, const Material& m);
  // By manifest name.
  void SetMaterial(int index, std::string_view name);
  [[nodiscard]] bool isVisible() const { return isActiveAndEnabled(); }

  static void describe(Describe<Renderer>& d) {
    d.field("materials", &Renderer::materials)
        .op("SetMaterial", &Renderer::SetMaterialOp)
        .op("SetEnabled", &Component::SetEnabled);
  }

 private:
  void SetMaterialOp(int index, std::string name) { SetMaterial(index, std::string_view(name)); }
};

}  // namespace zarn
