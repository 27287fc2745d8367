/*
 * Stateless helpers for the chapter start-ups: targets are looked up at each call, and an absent
 * one is skipped without an error.
 */
#include "state/StartUp.h"

#include "menus/MenuTools.h"
#include "menus/Menu_Game.h"
#include "platform/audio/AudioSource.h"
#include "player/FPSPlayer.h"

namespace zarn::startup {

void ActivateCameraRig(int inner) {
  ObjectRef holder = FindWithTag("CamHolder");
  if (!holder) return;
  ObjectRef view = holder->GetChild(0);
  if (!view) return;
  view->SetActive(true);
  if (ObjectRef part = view->GetChild(inner)) part->SetActive(true);
}

void GiveControl() {
  // The two steps are independent: the menu is allowed even if no FPSPlayer is found, and the
  // reverse.
  if (auto* fps = FindWithTag<FPSPlayer>("GM")) fps->ATCPlayer(true);
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = true;
}

void PlayDirectorObject(const std::vector<ObjectRef>& objects, int i) {
  ObjectRef o = menu::Entry(objects, i);
  if (auto* au = o ? o->GetComponent<AudioSource>() : nullptr) au->Play();
}

}  // namespace zarn::startup
