#include "story/Door_Locker.h"

#include "platform/physics/BoxCollider.h"

namespace zarn {

ZARN_REGISTER(Door_Locker);

void Door_Locker::OnCreate() {
  au = GetComponent<AudioSource>();
  an = GetComponent<Animator>();
  if (au) au->volume = 0.5f;
}

// Either way the locker is busy until its animation ends (CloseDoor after
// closing, BlockFalse after opening), and its box lets the leaf swing.
void Door_Locker::Door_Event() {
  if (id != 0 || block) return;
  block = true;
  if (isOpen) {
    if (an) {
      an->SetBool("open", false);
      an->SetBool("close", true);
    }
    PlayClip(1);
  } else {
    isOpen = true;
    if (an) {
      an->SetBool("close", false);
      an->SetBool("open", true);
    }
    PlayClip(0);
  }
  SetBox(false);
}

void Door_Locker::CloseDoor() {
  isOpen = false;
  block = false;
  SetBox(true);
}

void Door_Locker::BlockFalse() {
  block = false;
  SetBox(true);
}

void Door_Locker::PlayClip(int k) {
  if (au) au->PlayOneShot(at(sounds, k, "sounds"));
}

void Door_Locker::SetBox(bool val) {
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(val);
}

}  // namespace zarn
