#include "platform/render/MeshRenderer.h"

namespace zarn {

ZARN_REGISTER(MeshRenderer);

}  // namespace zarn
