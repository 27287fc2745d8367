/*
 * Moves its object by a step scaled to frame time, so frame rate does not alter the pace.
 */
#include "story/Larva_Ev.h"

namespace zarn {

ZARN_REGISTER(Larva_Ev);

void Larva_Ev::OnUpdate() {
  if (!atc) return;
  SceneObject& self = gameObject();
  self.SetPosition(self.position() + self.up() * (speed * Time::deltaTime()));
}

}  // namespace zarn
