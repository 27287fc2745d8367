#pragma once
// The child's animation in the woods: its last key frame fades to black
// and starts the woods scene's credits.
#include "platform/core/Core.h"

namespace zarn {

class KidAnim : public Component {
 public:
  // set by the code
  ObjectRef gm;  // the object tagged "GM", found at start
  ObjectRef sm;  // the object tagged "SME", found at the end

  void OnStart() override;

  // Key-frame callback at the end of the animation.
  void EndigCredits();
  Routine Fade(float sec, bool val, float time);

  static void describe(Describe<KidAnim>& d) {
    d.field("gm", &KidAnim::gm)
        .field("sm", &KidAnim::sm)
        .op("EndigCredits", &KidAnim::EndigCredits)
        .op("Fade", &KidAnim::Fade);
  }
};

}  // namespace zarn
