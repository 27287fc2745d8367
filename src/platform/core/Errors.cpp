/*
 * Builds the message for a failed list access and throws it as a GameFault.
 */
#include "platform/core/Errors.h"

#include <string>

namespace zarn {
void ThrowIndexFault(std::size_t index, std::size_t size, const char* what) {
  // The signed cast undoes the one in at(), so an index of -1 is reported as -1 and not as a huge
  // number.
  throw GameFault("index " + std::to_string(static_cast<long long>(index)) + " is outside " +
                  what + " of " + std::to_string(size) + " entries");
}
}  // namespace zarn
