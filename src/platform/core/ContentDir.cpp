/*
 * Supplies the content folder path fixed at build time by ZARN_BUILTIN_CONTENT_DIR.
 */
#include "platform/core/ContentDir.h"

namespace zarn {

const char* BuiltInContentDir() {
  return ZARN_BUILTIN_CONTENT_DIR;
}

}  // namespace zarn
