# The window front end: SDL2 for the window, devices and sound, OpenGL 3.3
# core for drawing, Dear ImGui for the retained UI, stb for PNG and Vorbis.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZARN_SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ZARN_STB REQUIRED IMPORTED_TARGET stb)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

# Debian's libimgui-dev ships one static archive with the SDL2 and OpenGL3
# back ends compiled in.
find_path(ZARN_IMGUI_INCLUDE imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(ZARN_IMGUI_LIB NAMES libimgui.a imgui REQUIRED)
add_library(zarn_imgui INTERFACE)
target_include_directories(zarn_imgui INTERFACE ${ZARN_IMGUI_INCLUDE} ${ZARN_IMGUI_INCLUDE}/backends)
target_link_libraries(zarn_imgui INTERFACE ${ZARN_IMGUI_LIB} PkgConfig::ZARN_SDL2 OpenGL::GL ${CMAKE_DL_LIBS})

# Private, like physics: only src/platform/window sees these headers, so a
# game component that includes <SDL.h> or <imgui.h> does not compile
# (checked by the layer probes in cmake/layers.cmake).
target_link_libraries(zarn_platform PRIVATE zarn_imgui PkgConfig::ZARN_SDL2 PkgConfig::ZARN_STB OpenGL::GL)

set(ZARN_UI_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
    "TrueType font of the UI (needs the Spanish characters)")
target_compile_definitions(zarn_platform PUBLIC ZARN_UI_FONT="${ZARN_UI_FONT}")

# The window tests start `zarn play` under Xvfb, so they need the executable
# built and its path. The test target exists only once tests/ has been read.
function(zarn_window_wire_tests)
  if(TARGET zarn_tests AND TARGET zarn)
    add_dependencies(zarn_tests zarn)
    set_property(SOURCE ${CMAKE_SOURCE_DIR}/tests/TestPaths.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/tests
      APPEND PROPERTY COMPILE_DEFINITIONS ZARN_EXE_PATH="$<TARGET_FILE:zarn>")
    # The window's own tests check its SDL mappings against SDL's codes and
    # read what the painter put into ImGui's draw lists.
    target_link_libraries(zarn_tests PRIVATE PkgConfig::ZARN_SDL2 zarn_imgui)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zarn_window_wire_tests)
