/*
 * Passes once Core.h compiles and the test program links and starts.
 */
#include <gtest/gtest.h>
#include "platform/core/Core.h"
TEST(Smoke, Builds) { SUCCEED(); }
