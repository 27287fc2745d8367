// probe: must not compile: stb_image.h
// A game component reaching past the engine layer for a back end's header.
#include <stb_image.h>

#include "platform/core/Core.h"

namespace zarn {
int layerProbe = 0;
}  // namespace zarn
