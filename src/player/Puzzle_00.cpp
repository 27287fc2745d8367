/*
 * Check reads the four angles of one group, compares them with that group's row in kSolutions,
 * then either marks the group solved or turns its symbols back.
 */
#include "player/Puzzle_00.h"

#include <array>
#include <cmath>

#include "player/Rotate_OBJ.h"

namespace zarn {

ZARN_REGISTER(Puzzle_00);

namespace {
constexpr int kSymbols = 4;  // symbols in a group
// The angles, in degrees, that solve each group, symbol by symbol.
constexpr std::array<std::array<int, kSymbols>, 3> kSolutions{{
    {135, 270, 225, 45},
    {180, 90, 135, 225},
    {225, 135, 90, 225},
}};
}  // namespace

void Puzzle_00::Check(int id) {
  if (id < 0 || id >= static_cast<int>(kSolutions.size())) return;
  // A solved group is not read again, so turning its symbols later cannot undo it.
  if (id >= static_cast<int>(solved.size()) || solved[static_cast<std::size_t>(id)]) return;
  std::array<Rotate_OBJ*, kSymbols> symbols{};
  bool match = true;
  for (int k = 0; k < kSymbols; ++k) {
    // Group 2, symbol 3 reads obj[11]; a shorter list gives an empty reference.
    const ObjectRef o = id * kSymbols + k < static_cast<int>(obj.size())
                            ? obj[static_cast<std::size_t>(id * kSymbols + k)]
                            : ObjectRef{};
    symbols[static_cast<std::size_t>(k)] = o ? o->GetComponent<Rotate_OBJ>() : nullptr;
    const auto* s = symbols[static_cast<std::size_t>(k)];
    // A missing symbol counts as 0, an angle found in no solution, so its group cannot match.
    const float angle = s ? std::trunc(s->rot_val) : 0.0f;
    at(val, k, "val") = angle;
    match = match &&
            angle == static_cast<float>(
                         kSolutions[static_cast<std::size_t>(id)][static_cast<std::size_t>(k)]);
  }
  if (match)
    solved[static_cast<std::size_t>(id)] = true;
  else
    for (Rotate_OBJ* s : symbols)
      if (s) s->ResetRotation();
  completed = solved.size() >= 3 && solved[0] && solved[1] && solved[2];
}

}  // namespace zarn
