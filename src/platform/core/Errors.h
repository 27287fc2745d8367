#pragma once
// Faults that stop one operation. The engine catches them around every
// callback and routine, logs them once and goes on with the frame.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarn {

struct GameFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A scene file that cannot be used: the message names file, object and field.
struct ContentError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowIndexFault(std::size_t index, std::size_t size, const char* what);

// Checked list access for scene lists filled by content: an index outside
// the list stops the calling operation instead of reading garbage.
template <class List>
decltype(auto) at(List& list, long long index, const char* what = "list") {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    ThrowIndexFault(static_cast<std::size_t>(index), list.size(), what);
  return list[static_cast<std::size_t>(index)];
}

}  // namespace zarn
