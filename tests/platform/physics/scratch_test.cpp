/*
 * Presses a character controller into a wall for 120 frames and prints its move flags, height and
 * z from frame 71 on; it reads by eye and asserts nothing.
 */
#include "PhysicsFixtures.h"
namespace zarn {
using Scratch = testing::PhysicsTest;
TEST_F(Scratch, Wall) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  Box("Wall", {0, 1.5f, 5.25f}, {40, 3, 0.5f});
  auto* player = &engine.CreateObject("Player");
  player->SetPosition({0, 1.0f, 0});
  auto* cc = &player->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  for (int i = 0; i < 120; ++i) {
    int f = cc->Move(Vec3(0, 0, 0.1f) + Vec3(0, -0.5f / 60.f, 0));
    engine.Step(1.0 / 60);
    if (i > 70) printf("%d flags=%d pos=%f %f\n", i, f, player->position().y, player->position().z);
  }
}
}  // namespace zarn
