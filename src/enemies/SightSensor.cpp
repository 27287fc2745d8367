#include "enemies/SightSensor.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

void SightSensor::PlaySoundEffect(int) {
  NotBuilt(*this, "PlaySoundEffect");
}

}  // namespace zarn
