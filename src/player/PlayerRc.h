#pragma once
// The use button: a ray from the view along `beam`, and the hit thing's
// tag chooses who handles it, if its origin is within reach.
#include <string>

#include "platform/core/Core.h"

namespace zarn {

class PlayerRc : public Component {
 public:
  static constexpr float kReach = 2.5f;  // from the beam to the object's origin

  ObjectRef beam;
  int hitLayer = 1;  // layers the ray tests: Default only
  std::string tag;   // of the last object hit
  ObjectRef objectCast;

  void Interact();
  void Action();

  static void describe(Describe<PlayerRc>& d) {
    d.field("beam", &PlayerRc::beam)
        .field("hitLayer", &PlayerRc::hitLayer)
        .field("tag", &PlayerRc::tag)
        .field("objectCast", &PlayerRc::objectCast)
        .op("Interact", &PlayerRc::Interact)
        .op("Action", &PlayerRc::Action);
  }
};

}  // namespace zarn
