/*
 * Each entry by the player replays the sound and sets "door_nave", which nothing here clears
 * again.
 */
#include "story/Door_Ship.h"

namespace zarn {

ZARN_REGISTER(Door_Ship);

void Door_Ship::OnCreate() {
  a = GetComponent<Animator>();
  au = GetComponent<AudioSource>();
}

void Door_Ship::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (au) au->Play();
  if (a) a->SetBool("door_nave", true);
}

}  // namespace zarn
