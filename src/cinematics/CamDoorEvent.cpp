#include "cinematics/CamDoorEvent.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(CamDoorEvent);

void CamDoorEvent::Close() {
  NotBuilt(*this, "Close");
}
void CamDoorEvent::RestoreUI(bool) {
  NotBuilt(*this, "RestoreUI");
}

Routine CamDoorEvent::ATCCloseButton(float) {
  NotBuilt(*this, "ATCCloseButton");
  co_return;
}
Routine CamDoorEvent::GetSceneEvents(float) {
  NotBuilt(*this, "GetSceneEvents");
  co_return;
}

}  // namespace zarn
