// probe: compiles
// What a game component may include: the engine layer's own headers. This
// one compiling shows that the other probes fail for their header alone.
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/ui/UIText.h"

namespace zarn {
int layerProbe = 0;
}  // namespace zarn
