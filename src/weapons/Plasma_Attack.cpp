#include "weapons/Plasma_Attack.h"

namespace zarn {

ZARN_REGISTER(Plasma_Attack);

}  // namespace zarn
