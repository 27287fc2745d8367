#include "enemies/Patrol_Point.h"

#include "enemies/Alien_Vigilant.h"
#include "platform/physics/Collider.h"

namespace zarn {

ZARN_REGISTER(Patrol_Point);

// The guard's own view volume walks into the point too; only the guard counts.
void Patrol_Point::OnTriggerEnter(Collider& other) {
  SceneObject& o = other.gameObject();
  if (!o.CompareTag("Alien") || o.name() == "FieldView") return;
  auto* guard = o.GetComponent<Alien_Vigilant>();
  if (!guard || guard->chase) return;
  if (type == 0)
    guard->SetDestinationPoint(nextPoint);
  else
    guard->SetDestinationLastPoint();
}

}  // namespace zarn
