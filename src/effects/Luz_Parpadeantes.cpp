#include "effects/Luz_Parpadeantes.h"

namespace zarn {

ZARN_REGISTER(Luz_Parpadeantes);

}  // namespace zarn
