/*
 * Drives the overlay's colour from one progress value, which CustomeFade sets and OnUpdate moves
 * each frame until it passes an end.
 */
#include "state/Fade.h"

#include <string>

namespace zarn {

ZARN_REGISTER(Fade);

Ref<Fade> Fade::Instance;

namespace {
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kBlack{0, 0, 0, 1};

std::string Seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(s));
  return buf;
}
}  // namespace

void Fade::OnCreate() {
  Instance = Ref<Fade>(this);
}

void Fade::CustomeFade(bool val, float seg) {
  isShowing = val;
  isInTransition = true;
  duration = seg;
  transition = val ? 0.0f : 1.0f;
  if (Transcript::enabled())
    Transcript::Line(std::string("fade ") + (val ? "to black" : "from black") + " over " +
                     Seconds(seg) + " s");
}

void Fade::Faden(bool showing, float seg) {
  CustomeFade(showing, seg);
}

void Fade::OnUpdate() {
  if (!isInTransition) return;
  // A zero duration reaches its end colour in the first frame.
  const float step = duration > 0 ? Time::deltaTime() / duration : 2.0f;
  // With a duration of 0.5 s and a frame of 0.1 s, progress moves by 0.2.
  transition += isShowing ? step : -step;
  if (fadeimage) fadeimage->SetColor(Lerp(kClear, kBlack, Clamp01(transition)));
  // A fade begins exactly at 0 or 1, so these strict tests keep a frame with zero delta time from
  // ending it at once.
  if (transition > 1 || transition < 0) isInTransition = false;
}

}  // namespace zarn
