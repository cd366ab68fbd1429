#!/usr/bin/env bash
# Installs the Debian 12 packages the browser build and its test need
# (Emscripten with Binaryen, Chromium, dpkg-dev for source packages, Tcl for
# SQLite's amalgamation), skipping those already present.
set -euo pipefail
packages=(emscripten binaryen chromium dpkg-dev tcl fonts-ipaexfont-gothic)
# Node.js may come from elsewhere than Debian; a working node and npm are enough.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
