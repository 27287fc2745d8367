// probe: must not compile: DetourCrowd.h
// A game component reaching past the engine layer for a back end's header.
#include <DetourCrowd.h>

#include "platform/core/Core.h"

namespace zarn {
int layerProbe = 0;
}  // namespace zarn
