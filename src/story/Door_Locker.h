#pragma once
// A locker door that toggles open and shut on use. While its opening or
// closing animation runs it ignores uses; the animation's end calls
// `CloseDoor` or `BlockFalse`.
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace zarn {

class Door_Locker : public Component {
 public:
  Ref<AudioSource> au;                      // the locker's own emitter, at volume 0.5
  Ref<Animator> an;                         // the locker's own animator: "open", "close"
  int id = 0;                               // only 0 acts; set in the scene
  bool isOpen = false;                      // the locker is open
  bool block = false;                       // an opening or closing is under way
  std::vector<AssetRef<AudioClip>> sounds;  // 0 opening, 1 closing; set in the scene

  void OnCreate() override;

  void Door_Event();
  void CloseDoor();
  void BlockFalse();

  static void describe(Describe<Door_Locker>& d) {
    d.field("au", &Door_Locker::au)
        .field("an", &Door_Locker::an)
        .field("id", &Door_Locker::id)
        .field("isOpen", &Door_Locker::isOpen)
        .field("block", &Door_Locker::block)
        .field("sounds", &Door_Locker::sounds)
        .op("Door_Event", &Door_Locker::Door_Event)
        .op("CloseDoor", &Door_Locker::CloseDoor)
        .op("BlockFalse", &Door_Locker::BlockFalse);
  }

 private:
  void PlayClip(int k);
  void SetBox(bool val);  // the locker's collision box
};

}  // namespace zarn
