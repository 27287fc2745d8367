/*
 * Registers the component under its type, with the fields describe() lists.
 */
#include "platform/render/VolumetricLight.h"

namespace zarn {
ZARN_REGISTER(VolumetricLight);
}  // namespace zarn
