/*
 * Trigger entry and exit switch `fire`; colliders whose object is not tagged "Player" leave it as
 * it is.
 */
#include "story/Fire_ATC.h"

#include "platform/physics/Collider.h"

namespace zarn {

ZARN_REGISTER(Fire_ATC);

void Fire_ATC::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) fire->SetActive(true);
}

void Fire_ATC::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player")) fire->SetActive(false);
}

}  // namespace zarn
