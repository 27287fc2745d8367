#include "story/Event00.h"

#include "audio/Music.h"

namespace zarn {

ZARN_REGISTER(Event00);

void Event00::OnStart() {
  StartRoutine(DestroyEvent(6));
  gm = FindWithTag("GM");
  if (auto* music = gm ? gm->GetComponent<Music>() : nullptr) music->PlayMusic(0.3f, 0, 22);
}

// The song lives on "GM", so it outlasts the cue.
Routine Event00::DestroyEvent(float sec) {
  co_await Wait(sec);
  Destroy(objectRef());
}

}  // namespace zarn
