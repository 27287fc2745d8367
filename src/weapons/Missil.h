#pragma once
// The launcher's missile: flies straight along its forward axis, explodes
// on its first contact, damaging an enemy by its tag, or after 5 s.
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"

namespace zarn {

class Missil : public Component {
 public:
  float rocketFlySpeed = 10;  // units per second
  int dmg = 0;                // damage on contact (set in the scene)
  ObjectRef explosion;        // explosion template (set in the scene)
  // set by the code
  ObjectRef RocketTarget;  // the launcher's aiming target; kept, not steered toward
  Ref<Rigidbody> rb;       // its body

  void OnEnable() override;
  // Straight flight: the velocity is kept along the forward axis.
  void OnFixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  Routine AutoDestroyObject();

  static void describe(Describe<Missil>& d) {
    d.field("rocketFlySpeed", &Missil::rocketFlySpeed)
        .field("dmg", &Missil::dmg)
        .field("explosion", &Missil::explosion)
        .field("RocketTarget", &Missil::RocketTarget)
        .field("rb", &Missil::rb)
        .op("AutoDestroyObject", &Missil::AutoDestroyObject);
  }

 private:
  bool started_ = false;
  bool exploded_ = false;  // one explosion, even for contacts reported in the same step
};

}  // namespace zarn
