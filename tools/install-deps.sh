#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, skipping those already present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libstb-dev
  libsqlite3-dev nlohmann-json3-dev libcli11-dev
  libunibreak-dev libimgui-dev libgtest-dev libbenchmark-dev
  fonts-ipaexfont-gothic vorbis-tools
  desktop-file-utils appstream dpkg-dev lintian
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
