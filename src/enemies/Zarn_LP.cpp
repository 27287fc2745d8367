#include "enemies/Zarn_LP.h"

#include "platform/physics/PhysicsTypes.h"

namespace zarn {

ZARN_REGISTER(Zarn_LP);

void Zarn_LP::OnCollisionEnter(const Collision& c) {
  if (c.gameObject) Debug::Log(c.gameObject->name());
}

void Zarn_LP::CheckHP(int) {
  if (hp > 0 || !alive) return;
  GoDown();
  ReportAlienDeath();
  Debug::Log("Matando");
}

}  // namespace zarn
