/*
 * Keeps the one probe pointer of the process without owning it, so whoever set the probe must
 * clear it before destroying it.
 */
#include "platform/core/FrameProbe.h"

namespace zarn {

namespace {
FrameProbe* active = nullptr;
}  // namespace

void SetFrameProbe(FrameProbe* probe) {
  active = probe;
}

FrameProbe* ActiveFrameProbe() {
  return active;
}

}  // namespace zarn
