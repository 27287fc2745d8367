#pragma once
// A lamp that switches material: the directors turn lamps on and off by
// choosing one of its materials.
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/Renderer.h"

namespace zarn {

class SetMaterial : public Component {
 public:
  std::vector<Material> mats;  // the lamp's looks, by id (set in the scene)
  // set by the code
  Ref<Renderer> rend;  // the renderer of the same object

  void OnStart() override;

  // The renderer's first material becomes mats[id]; the others stay.
  void SetLamps(int id);

  static void describe(Describe<SetMaterial>& d) {
    d.field("mats", &SetMaterial::mats)
        .field("rend", &SetMaterial::rend)
        .op("SetLamps", &SetMaterial::SetLamps);
  }
};

}  // namespace zarn
