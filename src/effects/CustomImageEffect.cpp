/*
 * Holds only the class's registration; the drawing is inline in the class.
 */
#include "effects/CustomImageEffect.h"

namespace zarn {

ZARN_REGISTER(CustomImageEffect);

}  // namespace zarn
