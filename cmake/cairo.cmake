# Cairo draws the pictures the tools write (route maps, profiles): private to
# the engine layer like the other back ends, so its types stay in src/platform.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZARN_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(zarn_platform PRIVATE PkgConfig::ZARN_CAIRO)
pkg_check_modules(ZARN_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
target_link_libraries(zarn_platform PRIVATE PkgConfig::ZARN_FONTCONFIG)
