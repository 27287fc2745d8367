#!/usr/bin/env bash
# Builds everything (game, tests, benchmarks) with clang 14 in build/clang,
# so that what compiles with g++ keeps compiling with clang. Extra arguments
# go to cmake at configure time (e.g. -DZARN_SANITIZE=ON for clang's UBSan).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
CXX=clang++-14 cmake -S "$root" -B "$root/build/clang" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
cmake --build "$root/build/clang"
