#include "story/Scene_Events_Lab.h"

namespace zarn {

ZARN_REGISTER(Scene_Events_Lab);

void Scene_Events_Lab::RemoveHouseBarrier() {
  if (kHouseBarrier >= static_cast<int>(objects.size())) return;
  if (ObjectRef barrier = objects[kHouseBarrier]) Destroy(barrier);
}

}  // namespace zarn
