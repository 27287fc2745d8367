#pragma once
// The full-screen black overlay that hides scene changes and deaths.
#include "platform/core/Core.h"
#include "platform/ui/UIImage.h"

namespace zarn {

class Fade : public Component {
 public:
  static Ref<Fade> Instance;  // the last created fader

  Ref<UIImage> fadeimage;       // the full-screen image whose colour is driven
  bool isInTransition = false;  // a fade is running
  float transition = 0;         // 0 fully clear .. 1 fully black
  bool isShowing = false;       // true: towards black, false: towards clear
  float duration = 0;           // seconds for a full fade

  void OnCreate() override;
  void OnUpdate() override;

  // true fades to black, false clears from black, over `seg` seconds. A new
  // fade restarts from its own start value, even in the middle of another.
  void CustomeFade(bool val, float seg);
  void Faden(bool showing, float duration);

  static void describe(Describe<Fade>& d) {
    d.field("fadeimage", &Fade::fadeimage)
        .field("isInTransition", &Fade::isInTransition)
        .field("transition", &Fade::transition)
        .field("isShowing", &Fade::isShowing)
        .field("duration", &Fade::duration)
        .op("CustomeFade", &Fade::CustomeFade)
        .op("Faden", &Fade::Faden);
  }
};

}  // namespace zarn
