#!/usr/bin/env bash
# Builds a release zarn and runs the game headless on the built-in content.
# Extra arguments go to `zarn run`; with none it plays the island from the
# title menu to its closing credits (the autopilot), or 30 seconds of play
# while the island has no playthrough in the content.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZARN_TESTS=OFF -DZARN_BENCH=ON >/dev/null
cmake --build "$root/build/release"
if [ "$#" -eq 0 ]; then
  if [ -f "$root/content/playthroughs/island.zsc" ]; then
    set -- --autopilot island
  else
    set -- --seconds 30
  fi
fi
exec "$root/build/release/zarn" run "$@"
