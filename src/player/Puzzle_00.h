#pragma once
// The dial puzzle: three groups of four symbols (`Rotate_OBJ`), each turned
// in 45-degree steps and checked by its group's button.
#include <vector>

#include "platform/core/Core.h"

namespace zarn {

class Puzzle_00 : public Component {
 public:
  std::vector<ObjectRef> obj;  // the 12 symbols: group g is 4g to 4g+3; set in the scene
  std::vector<float> val = std::vector<float>(4, 0.0f);    // angles read at the last check
  std::vector<bool> solved = std::vector<bool>(3, false);  // one per group
  bool completed = false;                                  // all three groups solved

  // Checks group `id` (0, 1 or 2) while it is not solved yet.
  void Check(int id);

  static void describe(Describe<Puzzle_00>& d) {
    d.field("obj", &Puzzle_00::obj)
        .field("val", &Puzzle_00::val)
        .field("solved", &Puzzle_00::solved)
        .field("completed", &Puzzle_00::completed)
        .op("Check", &Puzzle_00::Check);
  }
};

}  // namespace zarn
