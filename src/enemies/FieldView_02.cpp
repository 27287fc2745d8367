/*
 * Mirrors the player's presence in the box into the sensor's onTrigger flag, and sets the box size
 * once, 3 s after creation. Entering and leaving only write the flag; what follows from it is left
 * to the sensor.
 */
#include "enemies/FieldView_02.h"

#include "platform/physics/BoxCollider.h"
#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(FieldView_02);

namespace {
// By difficulty 0, 1 and 2; the centre stays where the scene put it.
constexpr Vec3 kSizes[] = {{4, 2, 7}, {7, 2, 10}, {12, 2, 15}};
}  // namespace

void FieldView_02::OnCreate() {
  gm = FindWithTag("GM");
  StartRoutine(SetDifficulty(3));
}

void FieldView_02::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player") && ry) ry->onTrigger = true;
}

void FieldView_02::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player") && ry) ry->onTrigger = false;
}

Routine FieldView_02::SetDifficulty(float sec) {
  co_await Wait(sec);
  const auto* game = gm ? gm->GetComponent<GameManager>() : nullptr;
  auto* box = GetComponent<BoxCollider>();
  // A missing manager or box, or a difficulty outside 0 to 2, keeps the size from the scene and
  // guards the index into kSizes.
  if (!game || !box || game->difficulty < 0 || game->difficulty > 2) co_return;
  box->size = kSizes[game->difficulty];
}

}  // namespace zarn
