#include "weapons/EffectSettings.h"

namespace zarn {

ZARN_REGISTER(EffectSettings);

}  // namespace zarn
