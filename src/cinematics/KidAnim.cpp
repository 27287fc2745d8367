#include "cinematics/KidAnim.h"

#include "audio/SoundEffects.h"
#include "state/FadeRoutine.h"
#include "story/SMWoods.h"

namespace zarn {

ZARN_REGISTER(KidAnim);

void KidAnim::OnStart() {
  gm = FindWithTag("GM");
}

void KidAnim::EndigCredits() {
  sm = FindWithTag("SME");
  StartRoutine(Fade(0, true, 0.1f));
  auto* effects = gm ? gm->GetComponent<SoundEffects>() : nullptr;
  // The sting is played twice, the second over the first: that is the sound.
  if (effects) effects->PlaySound(43);
  if (auto* woods = sm ? sm->GetComponent<SMWoods>() : nullptr) woods->ShowCredits();
  if (effects) effects->PlaySound(43);
}

Routine KidAnim::Fade(float sec, bool val, float time) {
  return FadeAfter(sec, val, time);
}

}  // namespace zarn
