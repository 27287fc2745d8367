# Cut-scene videos: Ogg Theora clips decoded with Debian's libtheora and
# libogg (docs/audio-animation-render.md, "Video player"). Private, like the
# window's libraries: game code never sees the codec.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZARN_THEORADEC REQUIRED IMPORTED_TARGET theoradec ogg)
target_link_libraries(zarn_platform PRIVATE PkgConfig::ZARN_THEORADEC)

# The tool that draws and encodes the placeholder clip of the ship cinematic.
pkg_check_modules(ZARN_THEORAENC REQUIRED IMPORTED_TARGET theoraenc ogg)
add_executable(placeholder-video ${CMAKE_SOURCE_DIR}/apps/placeholder-video/main.cpp)
target_link_libraries(placeholder-video PRIVATE PkgConfig::ZARN_THEORAENC)
