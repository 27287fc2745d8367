#pragma once
// What a component's operation says while its body is still to be written:
// one console line per class and operation, "not built yet: Class.Op".
// It never reaches the transcript and never stands in for the effect, so a
// run that leans on an unwritten operation shows it instead of passing.
#include "platform/core/Component.h"

namespace zarn {

void NotBuilt(const Component& c, const char* op);

}  // namespace zarn
