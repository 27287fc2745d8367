/*
 * Collects handle pulls and compares them with a panel's order once four are in. Record does the
 * shared work and reports the outcome; ATCPanel acts only on Right. A wrong order clears the
 * record at once, while the handles themselves return after a delay.
 */
#include "player/Manager_Place.h"

#include "audio/Music.h"
#include "audio/SoundEffects.h"
#include "hud/Notifications.h"
#include "player/Objects.h"
#include "state/GameManager.h"
#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Manager_Place);

void HandlePanel::OnEnable() {
  // Lookups happen on the first enable only; switching the object off and on keeps the references.
  if (taken_) return;
  taken_ = true;
  gm = FindWithTag("GM");
  sm = FindWithTag("SME");
}

// For the order 3, 1, 2, 0, pulls of 3, 1, 0, 2 return Counting three times; the fourth finds 0
// where 2 belongs, resets pCount to 0 and returns Wrong.
HandlePanel::Pull HandlePanel::Record(int val, const std::array<int, 4>& order) {
  // A solved panel keeps its four pulls and takes no more.
  if (pCount >= static_cast<int>(order.size())) return Pull::Closed;
  at(panels, pCount, "panels") = val;
  ++pCount;
  if (pCount < static_cast<int>(order.size())) return Pull::Counting;
  for (std::size_t k = 0; k < order.size(); ++k)
    if (at(panels, static_cast<long long>(k), "panels") != order[k]) {
      pCount = 0;
      for (int& p : panels) p = 0;
      StartRoutine(ResetAnimation(1, 1.2f));
      return Pull::Wrong;
    }
  return Pull::Right;
}

void HandlePanel::PlaySound(int i) {
  if (auto* fx = gm ? gm->GetComponent<SoundEffects>() : nullptr)
    fx->PlaySound(i);
  else
    PlaySoundOnGM(i);
}

Routine HandlePanel::ResetAnimation(int animation, float sec) {
  co_await Wait(sec);
  for (const ObjectRef& handle : paneles)
    if (auto* o = handle ? handle->GetComponent<Objects>() : nullptr) {
      o->PlayAnimation(animation);
      o->used = false;
    }
}

Routine HandlePanel::DelaySound(float sec, int i) {
  co_await Wait(sec);
  PlaySound(i);
}

void Manager_Place::ATCPanel(int val) {
  // Right comes back once per solve, since pCount then stays at four and further pulls return
  // Closed. The effects below therefore don't repeat.
  if (Record(val, {3, 1, 2, 0}) != Pull::Right) return;
  if (auto* g = gm ? gm->GetComponent<GameManager>() : nullptr) g->ATC_Riddlers(0, true);
  StartRoutine(DelaySound(1, 15));
  if (auto* se = sm ? sm->GetComponent<Scene_Events>() : nullptr) se->ShowTargetMission(2, 2);
  if (auto* n = gm ? gm->GetComponent<Notifications>() : nullptr) n->SetNotification(1, 2, 4);
  if (auto* m = gm ? gm->GetComponent<Music>() : nullptr) m->StopMusic(1);
}

}  // namespace zarn
