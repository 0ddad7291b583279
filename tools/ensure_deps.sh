#!/usr/bin/env bash
# Makes sure the Debian packages Furrow builds and runs with are installed. As root it
# installs what is missing; otherwise it prints the one command to run and fails.
set -euo pipefail

packages=(cmake g++ ninja-build pkg-config libsdl2-dev libglew-dev libglm-dev libimgui-dev
  libbullet-dev nlohmann-json3-dev libsqlite3-dev libopenal-dev libstb-dev fonts-dejavu-core
  fonts-droid-fallback xvfb xauth libgl1-mesa-dri googletest libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev ccache libtinygltf-dev lld)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Furrow needs these Debian packages. Install them with:"
  echo "  sudo apt-get install ${missing[*]}"
  exit 1
fi
