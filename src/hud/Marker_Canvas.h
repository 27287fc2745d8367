#pragma once
// Shows its marker while the player stands inside its trigger volume.
#include "platform/core/Core.h"

namespace zarn {

class Marker_Canvas : public Component {
 public:
  ObjectRef marker;  // carries an Object_Marker
  ObjectRef cam;     // the main camera while the player is inside

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void describe(Describe<Marker_Canvas>& d) {
    d.field("marker", &Marker_Canvas::marker).field("cam", &Marker_Canvas::cam);
  }
};

}  // namespace zarn
