#include "platform/core/NotBuilt.h"

#include <set>
#include <string>

#include "platform/core/Log.h"

namespace zarn {

void NotBuilt(const Component& c, const char* op) {
  // Once per class and operation: a routine started every frame must not
  // flood the console.
  static std::set<std::string, std::less<>> told;
  std::string key = c.typeName() + "." + op;
  if (!told.insert(key).second) return;
  log::Warn("not built yet: " + key);
}

}  // namespace zarn
