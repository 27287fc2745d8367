#pragma once
// The physics and navigation workloads build only where those layers are
// present, so the runner keeps building while a back end is being brought up.
#if __has_include("platform/physics/Physics.h")
#define ZARN_WORKLOADS_HAVE_PHYSICS 1
#else
#define ZARN_WORKLOADS_HAVE_PHYSICS 0
#endif
#if ZARN_WORKLOADS_HAVE_PHYSICS && __has_include("platform/navigation/NavMesh.h")
#define ZARN_WORKLOADS_HAVE_NAVIGATION 1
#else
#define ZARN_WORKLOADS_HAVE_NAVIGATION 0
#endif
