#pragma once
// A music cue that removes itself: it starts a song when created and its
// object is gone 6 s later, while the song goes on.
#include "platform/core/Core.h"

namespace zarn {

class Event00 : public Component {
 public:
  // set by the code
  ObjectRef gm;  // the object tagged "GM"

  void OnStart() override;

  static void describe(Describe<Event00>& d) { d.field("gm", &Event00::gm); }

 private:
  Routine DestroyEvent(float sec);
};

}  // namespace zarn
