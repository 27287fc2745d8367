#pragma once
// A scene start: control goes to the player 5 s after creation and the
// ambience starts after 2 s.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Events_SS2 : public Component {
 public:
  std::vector<ObjectRef> objects;  // 0 carries the ambience emitter; set in the scene
  // set by the code
  ObjectRef gm;  // the object tagged "GM"

  void OnStart() override;

  // Nothing starts it; the scene may.
  Routine Fade(float sec, bool val, float time);

  static void describe(Describe<Events_SS2>& d) {
    d.field("objects", &Events_SS2::objects)
        .field("gm", &Events_SS2::gm)
        .op("Fade", &Events_SS2::Fade);
  }

 private:
  Routine ATCPlayer(float sec, bool val);
  Routine PlayAmbience(float sec);
};

}  // namespace zarn
