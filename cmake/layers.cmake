# Layers the build enforces. Each file in cmake/probes/ is compiled as a game
# component would be (with what zarn_platform gives its users) by a test:
# "// probe: must not compile: HEADER" passes when the compiler stops because
# it cannot find HEADER; "// probe: compiles" passes when it compiles.
function(zarn_layer_probes)
  if(NOT ZARN_TESTS)
    return()
  endif()
  file(GLOB probes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/probes/*.cpp)
  foreach(p ${probes})
    get_filename_component(n ${p} NAME_WE)
    file(STRINGS ${p} first LIMIT_COUNT 1)
    add_library(zarn_probe_${n} OBJECT EXCLUDE_FROM_ALL ${p})
    target_link_libraries(zarn_probe_${n} PRIVATE zarn_platform)
    add_test(NAME layers.${n}
      COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target zarn_probe_${n})
    # The probes run the build tool in this build tree: one at a time.
    set_tests_properties(layers.${n} PROPERTIES RESOURCE_LOCK zarn_build_tree)
    if(first MATCHES "^// probe: must not compile: (.+)$")
      string(REPLACE "." "\\." header "${CMAKE_MATCH_1}")
      # gcc: "SDL.h: No such file or directory"; clang: "'SDL.h' file not found".
      set_tests_properties(layers.${n} PROPERTIES
        PASS_REGULAR_EXPRESSION "${header}'?:? (No such file or directory|file not found)")
    elseif(NOT first STREQUAL "// probe: compiles")
      message(FATAL_ERROR "${p}: the first line must say what the probe expects")
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zarn_layer_probes)
