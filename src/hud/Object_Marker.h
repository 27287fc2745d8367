#pragma once
// A world-space marker that faces the way the camera faces.
#include "platform/core/Core.h"

namespace zarn {

class Object_Marker : public Component {
 public:
  ObjectRef marker;  // set in the scene
  ObjectRef cam;     // handed over by the Marker_Canvas while the player is near

  void OnUpdate() override;

  static void describe(Describe<Object_Marker>& d) {
    d.field("marker", &Object_Marker::marker).field("cam", &Object_Marker::cam);
  }
};

}  // namespace zarn
