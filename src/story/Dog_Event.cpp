#include "story/Dog_Event.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Dog_Event);

void Dog_Event::Zarn_Out() {
  NotBuilt(*this, "Zarn_Out");
}

void Dog_Event::Destroy_Zarn() {
  NotBuilt(*this, "Destroy_Zarn");
}

}  // namespace zarn
