/*
 * Returns paths fixed at compile time; without ZARN_EXE_PATH the executable is plain "zarn".
 */
#include "TestPaths.h"

namespace zarn::test {

const char* TestDir() {
  return ZARN_TEST_DIR_PATH;
}

const char* ZarnExe() {
#ifdef ZARN_EXE_PATH
  return ZARN_EXE_PATH;
#else
  return "zarn";
#endif
}

}  // namespace zarn::test
