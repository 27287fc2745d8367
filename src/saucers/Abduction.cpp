#include "saucers/Abduction.h"

#include "audio/Music.h"
#include "story/Scene_Events.h"

namespace zarn {

ZARN_REGISTER(Abduction);

namespace {
constexpr float kLiftStarts = 4;
constexpr float kNextStep = 5;
}  // namespace

void Abduction::OnStart() {
  StartRoutine(AbductPlayer(kLiftStarts));
}

// In the saucer: black at once, the song out, the respawn zone free again,
// the ambience off; the next story object 5 s later.
void Abduction::OnTriggerEnter(Collider& other) {
  if (!Arrives(other)) return;
  StartRoutine(Fade(0, true, 0));
  if (auto* music = OnGM<Music>()) music->StopMusic(1);
  StartRoutine(SpawnSpaceShip(kNextStep));
  if (auto* director = sm ? sm->GetComponent<Scene_Events>() : nullptr)
    director->noSpawnZarn = false;
  StartRoutine(DelaySoundAmbient(0));
}

}  // namespace zarn
