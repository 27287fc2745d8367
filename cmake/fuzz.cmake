# The fuzz build (scripts/fuzz.sh, its own build folder): clang only. Every
# target gets the fuzzer's coverage and the sanitizers, the fuzz targets
# under fuzz/ link libFuzzer itself.
option(ZARN_FUZZ "Build the libFuzzer targets of fuzz/ (clang)" OFF)
if(ZARN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZARN_FUZZ needs clang (scripts/fuzz.sh uses clang++-14)")
  endif()
  # Not "function": with the fuzzer's coverage, clang 14 cannot emit its
  # check of the coroutines' clones ("Cannot represent a difference across
  # sections"); it only checks calls through mistyped function pointers.
  string(APPEND CMAKE_CXX_FLAGS
         " -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow"
         " -fno-sanitize=function"
         " -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fsanitize=address,undefined,float-cast-overflow")
  add_subdirectory(${CMAKE_SOURCE_DIR}/fuzz ${CMAKE_BINARY_DIR}/fuzz)
endif()
