#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  # The second compiler: scripts/build-clang.sh, and libFuzzer for fuzzers.
  clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libspdlog-dev libcli11-dev libglm-dev
  libbullet-dev librecast-dev
  libsdl2-dev libgl1-mesa-dev libimgui-dev libstb-dev fonts-dejavu-core
  # Cut-scene videos (Ogg Theora).
  libtheora-dev libogg-dev
  xvfb xauth libgl1-mesa-dri
  # Pictures the tools draw: route maps and profiles.
  libcairo2-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
