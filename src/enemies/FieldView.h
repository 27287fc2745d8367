#pragma once
// The guard's view volume (an object named "FieldView" with a box trigger):
// switches its sensor on while the player is inside. Its size grows with
// the difficulty.
#include "enemies/RaycastRadio.h"

namespace zarn {

class FieldView : public Component {
 public:
  Ref<RaycastRadio> ry;  // the sensor it switches (set in the scene)
  int id = 0;            // size variant at difficulty 0: 0 or other (set in the scene)
  // set by the code
  ObjectRef gm;  // the object tagged "GM"

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Box size and centre by GameManager.difficulty.
  Routine SetDifficulty(float sec);

  static void describe(Describe<FieldView>& d) {
    d.field("ry", &FieldView::ry)
        .field("id", &FieldView::id)
        .field("gm", &FieldView::gm)
        .op("SetDifficulty", &FieldView::SetDifficulty);
  }
};

}  // namespace zarn
