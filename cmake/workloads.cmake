# The reference workloads runner: built with everything else, run by hand or
# by bench/run-workloads.sh, never by the tests.
if(ZARN_BENCH)
  file(GLOB ZARN_WORKLOADS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/workloads/*.cpp)
  add_executable(workloads ${ZARN_WORKLOADS_SOURCES} ${CMAKE_SOURCE_DIR}/bench/alloc/AllocCount.cpp)
  # The engine layer only: the workloads use nothing of the game.
  target_link_libraries(workloads PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zarn_platform>")
  set_target_properties(workloads PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
