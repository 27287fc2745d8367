#pragma once
// The physics workloads build only where the physics layer is present, so
// the runner keeps building while a back end is being brought up.
#if __has_include("platform/physics/Physics.h")
#define ZARN_WORKLOADS_HAVE_PHYSICS 1
#else
#define ZARN_WORKLOADS_HAVE_PHYSICS 0
#endif
