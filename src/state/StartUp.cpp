#include "state/StartUp.h"

#include "menus/Menu_Game.h"
#include "platform/audio/AudioSource.h"
#include "player/ByName.h"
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
  if (auto* fps = FindWithTag<FPSPlayer>("GM")) fps->ATCPlayer(true);
  if (auto* menu = FindWithTag<Menu_Game>("Menu")) menu->Menu_Active = true;
}

void PlayDirectorObject(SceneObject* sme, const char* directorType, int i) {
  auto entry = byname::GetAt(byname::On(sme, directorType), "objects", i);
  SceneObject* o = entry ? entry->AsObject().get() : nullptr;
  if (auto* au = o ? o->GetComponent<AudioSource>() : nullptr) au->Play();
}

}  // namespace zarn::startup
