#pragma once
// What the chapter start-ups share: the camera rig switched on, control
// handed to the player with the pause menu allowed, and the sound
// emitters of a director's objects.
#include "platform/core/Core.h"

namespace zarn::startup {

// Child 0 of the active camera holder and child `inner` of that child.
void ActivateCameraRig(int inner);
// FPSPlayer.ATCPlayer(true) on "GM" and Menu_Game.Menu_Active on "Menu".
void GiveControl();
// The first sound emitter of entry `i` of the director's `objects` list.
void PlayDirectorObject(SceneObject* sme, const char* directorType, int i);

}  // namespace zarn::startup
