# Bullet for collision and bodies, Recast/Detour for navigation meshes and
# agents. Only sources under src/platform/physics and src/platform/navigation
# include them, so they stay private to the platform library.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(BULLET QUIET bullet)
endif()
if(BULLET_FOUND)
  set(ZARN_BULLET_INCLUDE ${BULLET_INCLUDE_DIRS})
  set(ZARN_BULLET_LIBS BulletDynamics BulletCollision LinearMath)
else()
  find_path(ZARN_BULLET_INCLUDE btBulletDynamicsCommon.h PATH_SUFFIXES bullet REQUIRED)
  set(ZARN_BULLET_LIBS BulletDynamics BulletCollision LinearMath)
endif()
find_path(ZARN_RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(ZARN_RECAST_LIB Recast REQUIRED)
find_library(ZARN_DETOUR_LIB Detour REQUIRED)
find_library(ZARN_DETOUR_CROWD_LIB DetourCrowd REQUIRED)
find_package(Threads REQUIRED)

target_include_directories(zarn_platform SYSTEM PRIVATE ${ZARN_BULLET_INCLUDE} ${ZARN_RECAST_INCLUDE})
target_link_libraries(zarn_platform PRIVATE ${ZARN_BULLET_LIBS} ${ZARN_DETOUR_CROWD_LIB}
  ${ZARN_DETOUR_LIB} ${ZARN_RECAST_LIB} Threads::Threads)
