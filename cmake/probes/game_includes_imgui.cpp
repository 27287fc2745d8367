// probe: must not compile: imgui.h
// A game component reaching past the engine layer for a back end's header.
#include <imgui.h>

#include "platform/core/Core.h"

namespace zarn {
int layerProbe = 0;
}  // namespace zarn
