#include "effects/BlinkingCtrl.h"

namespace zarn {

ZARN_REGISTER(BlinkingCtrl);

}  // namespace zarn
