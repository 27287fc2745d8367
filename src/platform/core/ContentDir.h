#pragma once

namespace zarn {

// The content folder of the source tree this build came from. Compiled into
// one file only, so that two checkouts of the game share their compiler cache.
const char* BuiltInContentDir();

}  // namespace zarn

#define ZARN_CONTENT_DIR (::zarn::BuiltInContentDir())
