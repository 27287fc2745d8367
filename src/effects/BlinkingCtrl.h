#pragma once
// Blinking eyes: the animator's "Blinking" is set for 0.5 s after a random
// whole number of seconds from `from` up to `to` - 1, over and over.
#include "platform/animation/Animator.h"
#include "platform/core/Core.h"

namespace zarn {

class BlinkingCtrl : public Component {
 public:
  int from = 2;  // shortest wait between blinks, whole seconds
  int to = 5;    // longest wait plus one, whole seconds (excluded)
  // set by the code
  Ref<Animator> animator;  // of the same object

  void OnStart() override;

  static void describe(Describe<BlinkingCtrl>& d) {
    d.field("from", &BlinkingCtrl::from)
        .field("to", &BlinkingCtrl::to)
        .field("animator", &BlinkingCtrl::animator);
  }

 private:
  // Never ends: it goes with the object.
  Routine Blink();
};

}  // namespace zarn
