/*
 * Forwards the listener's pause switch to the current audio service; without one, setting does
 * nothing and reading gives false.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioService.h"

namespace zarn {

ZARN_REGISTER(AudioListener);

void AudioListener::SetPause(bool paused) {
  if (AudioService* s = AudioService::tryGet()) s->SetPaused(paused);
}

bool AudioListener::pause() {
  AudioService* s = AudioService::tryGet();
  return s && s->paused();
}

}  // namespace zarn
