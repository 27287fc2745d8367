#include "effects/SetMaterial.h"

namespace zarn {

ZARN_REGISTER(SetMaterial);

void SetMaterial::OnStart() {
  rend = Ref<Renderer>(GetComponent<Renderer>());
  rend->SetEnabled(true);
}

void SetMaterial::SetLamps(int id) {
  // The directors switch every lamp at once, also lamps in rooms the player
  // has not reached yet, whose objects may not have started.
  if (!rend) rend = Ref<Renderer>(GetComponent<Renderer>());
  const Material& look = at(mats, id, "mats");
  if (rend->materials.empty())
    rend->materials.push_back(look);
  else
    rend->SetMaterial(0, look);
}

}  // namespace zarn
