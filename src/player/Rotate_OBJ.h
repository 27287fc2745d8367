#pragma once
// One symbol of the dial puzzle, tagged "Object_PZ": each use turns it 45
// degrees about its own z axis.
#include "platform/core/Core.h"

namespace zarn {

class Rotate_OBJ : public Component {
 public:
  float rot_val = 0;  // the angle about its own z axis, 0 up to 360
  ObjectRef gm;       // the object tagged "GM"

  void Interact();
  // Back to no rotation; rot_val keeps its value until the next turn.
  void ResetRotation();

  static void describe(Describe<Rotate_OBJ>& d) {
    d.field("rot_val", &Rotate_OBJ::rot_val)
        .field("gm", &Rotate_OBJ::gm)
        .op("Interact", &Rotate_OBJ::Interact)
        .op("ResetRotation", &Rotate_OBJ::ResetRotation);
  }
};

}  // namespace zarn
