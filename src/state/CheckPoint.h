#pragma once
// A trigger volume that saves the carried cartridges, and the magazine of
// the firearm in weapon slot 1 when there is one, for the retry after a
// death. It saves every time the player walks in.
#include "platform/core/Core.h"

namespace zarn {

class CheckPoint : public Component {
 public:
  void OnStart() override;
  void OnTriggerEnter(Collider& other) override;

  static void describe(Describe<CheckPoint>&) {}

 private:
  ObjectRef gm, player;
};

}  // namespace zarn
