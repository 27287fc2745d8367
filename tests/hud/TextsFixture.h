#pragma once
// An engine on the built-in content without its scenes: enough for the text
// tables, which the engine reads from content/texts/ when it starts.
#include <gtest/gtest.h>

#include "../platform/core/Fixtures.h"
#include "platform/core/Core.h"

namespace zarn::testing {

class BuiltInTexts : public ::testing::Test {
 protected:
  static EngineConfig Config() {
    EngineConfig c;
    c.contentDir = ZARN_CONTENT_DIR;
    c.dataDir = TempDir("texts-data");
    c.loadBaseScene = false;
    return c;
  }
  Engine engine{Config()};
};

}  // namespace zarn::testing
