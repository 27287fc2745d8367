/*
 * Passes the player's entering and leaving of the box on to the sensor, and resizes the box once,
 * 3 s after creation. Other colliders are ignored, and without a sensor the trigger does nothing.
 */
#include "enemies/FieldView.h"

#include "platform/physics/BoxCollider.h"
#include "state/GameManager.h"

namespace zarn {

ZARN_REGISTER(FieldView);

namespace {
struct ViewBox {
  Vec3 size;
  float centerZ;
};
// Difficulty 0 with id 0, difficulty 0 with any other id, 1 and 2.
constexpr ViewBox kNarrow{{4, 4, 7.5f}, -0.5f};
constexpr ViewBox kWide{{5, 4, 12}, 1.5f};
constexpr ViewBox kByDifficulty[] = {kNarrow, {{7, 4, 10.5f}, 0.9f}, {{12, 2, 15}, 3.1f}};
}  // namespace

void FieldView::OnCreate() {
  gm = FindWithTag("GM");
  StartRoutine(SetDifficulty(3));
}

void FieldView::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player") && ry) ry->SetOnTrigger(true);
}

void FieldView::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player") && ry) ry->SetOnTrigger(false);
}

Routine FieldView::SetDifficulty(float sec) {
  co_await Wait(sec);
  const auto* game = gm ? gm->GetComponent<GameManager>() : nullptr;
  auto* box = GetComponent<BoxCollider>();
  if (!game || !box || game->difficulty < 0 || game->difficulty > 2) co_return;
  // The id matters at difficulty 0 alone: id 3 gives kWide there, but the common box at difficulty
  // 1.
  const ViewBox& v = game->difficulty == 0 && id != 0 ? kWide : kByDifficulty[game->difficulty];
  box->size = v.size;
  box->center = {0, 0, v.centerZ};
}

}  // namespace zarn
