#include "enemies/Zarn_LP.h"

#include "platform/physics/PhysicsTypes.h"

namespace zarn {

ZARN_REGISTER(Zarn_LP);

void Zarn_LP::OnCollisionEnter(const Collision& c) {
  if (c.gameObject) AlienLog(gameObject(), "collided with " + c.gameObject->name());
}

// It runs every frame of a chase out of range; the log names the start of
// each run, not its frames.
void Zarn_LP::OnRun() {
  const int frame = Time::frameCount();
  if (frame != lastRunFrame_ + 1) AlienLog(gameObject(), "runs at the player");
  lastRunFrame_ = frame;
}

void Zarn_LP::CheckHP(int) {
  if (hp > 0 || !alive) return;
  GoDown();
  ReportAlienDeath();
  AlienLog(gameObject(), "killed");
}

}  // namespace zarn
