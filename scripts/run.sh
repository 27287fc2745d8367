#!/usr/bin/env bash
# Builds a release zarn and runs the game headless on the built-in content.
# Extra arguments go to `zarn run` (default: 30 seconds of play).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZARN_TESTS=OFF -DZARN_BENCH=ON >/dev/null
cmake --build "$root/build/release"
if [ "$#" -eq 0 ]; then set -- --seconds 30; fi
exec "$root/build/release/zarn" run "$@"
