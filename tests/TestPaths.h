#pragma once

namespace zarn::test {

// Where this checkout's tests and built executable are. Compiled into one file
// only, so that two checkouts share their compiler cache.
const char* TestDir();
const char* ZarnExe();

}  // namespace zarn::test

#define ZARN_TEST_DIR (::zarn::test::TestDir())
#define ZARN_EXE (::zarn::test::ZarnExe())
