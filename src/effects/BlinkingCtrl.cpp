#include "effects/BlinkingCtrl.h"

#include <algorithm>

#include "audio/Emitters.h"

namespace zarn {

ZARN_REGISTER(BlinkingCtrl);

void BlinkingCtrl::OnStart() {
  animator = Ref<Animator>(GetComponent<Animator>());
  StartRoutine(Blink());
}

Routine BlinkingCtrl::Blink() {
  for (;;) {
    // `to` is excluded; a range with nothing in it (`to` at or below
    // `from`) waits `from` seconds every time.
    co_await Wait(RandomWhole(from, std::max(from, to - 1)));
    animator->SetBool("Blinking", true);
    co_await Wait(0.5);
    animator->SetBool("Blinking", false);
  }
}

}  // namespace zarn
