/*
 * Looks up the emitter on first use and keeps it for later.
 */
#include "player/Radio_Objects.h"

namespace zarn {

ZARN_REGISTER(Radio_Objects);

void Radio_Objects::PlaySound(int i) {
  if (!au) au = gameObject().GetComponent<AudioSource>();
  if (au) au->PlayOneShot(at(sounds, i, "sounds"));
}

}  // namespace zarn
