#include "player/Puzzle_00.h"

#include "platform/core/NotBuilt.h"

namespace zarn {

ZARN_REGISTER(Puzzle_00);

void Puzzle_00::Check(int) {
  NotBuilt(*this, "Check");
}

}  // namespace zarn
