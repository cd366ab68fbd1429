#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, skipping those already present.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libstb-dev
  libsqlite3-dev nlohmann-json3-dev
  libunibreak-dev libimgui-dev libgtest-dev libbenchmark-dev
  fonts-ipaexfont-gothic vorbis-tools
  desktop-file-utils appstream dpkg-dev lintian
)
exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
