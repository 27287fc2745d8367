// workloads WORKLOAD N [FRAMES]: runs one reference workload through the
// engine and prints its one-line JSON report.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "Availability.h"
#include "Harness.h"

namespace {

struct Entry {
  std::string_view name;
  zarn::bench::WorkloadFn run;
};

// The usage text and the lookup both read this table, so a workload left out of the build is
// neither listed nor accepted.
constexpr Entry kWorkloads[] = {
    {"update", zarn::bench::RunUpdate},     {"timers", zarn::bench::RunTimers},
#if ZARN_WORKLOADS_HAVE_PHYSICS
    {"triggers", zarn::bench::RunTriggers}, {"raycasts", zarn::bench::RunRaycasts},
#endif
#if ZARN_WORKLOADS_HAVE_NAVIGATION
    {"agents", zarn::bench::RunAgents},
#endif
};

int Usage() {
  std::cerr << "usage: workloads WORKLOAD N [FRAMES]\n  WORKLOAD:";
  for (const auto& e : kWorkloads) std::cerr << ' ' << e.name;
  std::cerr << "\n  FRAMES: measured frames after the 120 warm-up frames (default 600)\n";
  return 2;
}

// Takes a whole decimal number from 1 to 100,000,000, which fits an int. "12x" fails because end
// stops at the x, and empty text because it parses as 0; out is left alone on failure.
bool ParsePositive(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end || v <= 0 || v > 100'000'000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// Exit codes: 0 when the checks pass, 1 when they fail or the run throws, 2 for bad usage.
int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return Usage();
  zarn::bench::WorkloadArgs args;
  if (!ParsePositive(argv[2], args.n) || (argc == 4 && !ParsePositive(argv[3], args.frames)))
    return Usage();
  for (const auto& e : kWorkloads) {
    if (e.name != argv[1]) continue;
    try {
      const auto report = e.run(args);
      std::cout << zarn::bench::FormatReport(report) << std::endl;
      return report.checksPassed ? 0 : 1;
    } catch (const std::exception& ex) {
      std::cerr << "workloads " << e.name << ": " << ex.what() << "\n";
      return 1;
    }
  }
  // Reached when no table entry has the given name.
  return Usage();
}
