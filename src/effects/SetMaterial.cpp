#include "effects/SetMaterial.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(SetMaterial);

void SetMaterial::SetLamps(int) {
  NotBuilt(*this, "SetLamps");
}

}  // namespace zarn
