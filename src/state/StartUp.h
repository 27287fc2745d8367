#pragma once
// What the chapter start-ups share: the camera rig switched on, control
// handed to the player with the pause menu allowed, and the sound
// emitters of a director's objects.
#include <vector>

#include "platform/core/Core.h"

namespace zarn::startup {

// Child 0 of the active camera holder and child `inner` of that child.
void ActivateCameraRig(int inner);
// FPSPlayer.ATCPlayer(true) on "GM" and Menu_Game.Menu_Active on "Menu".
void GiveControl();
// The first sound emitter of entry `i` of a director's `objects` list; a
// list too short for `i` plays nothing.
void PlayDirectorObject(const std::vector<ObjectRef>& objects, int i);

}  // namespace zarn::startup
