#pragma once
// The stalker's view volume (an object named "FieldView" with a box
// trigger): switches its sensor on while the player is inside. Its size
// grows with the difficulty; its centre stays as placed.
#include "enemies/RaycastRadio_02.h"

namespace zarn {

class FieldView_02 : public Component {
 public:
  Ref<RaycastRadio_02> ry;  // the sensor it switches (set in the scene)
  // set by the code
  ObjectRef gm;  // the object tagged "GM"

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Box size by GameManager.difficulty.
  Routine SetDifficulty(float sec);

  static void describe(Describe<FieldView_02>& d) {
    d.field("ry", &FieldView_02::ry)
        .field("gm", &FieldView_02::gm)
        .op("SetDifficulty", &FieldView_02::SetDifficulty);
  }
};

}  // namespace zarn
