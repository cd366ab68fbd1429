#!/usr/bin/env bash
# Installs the Debian 12 packages the browser build and its test need
# (Emscripten with Binaryen, Chromium, dpkg-dev for source packages, Tcl for
# SQLite's amalgamation), skipping those already present.
set -euo pipefail
packages=(emscripten binaryen chromium dpkg-dev tcl nodejs npm fonts-ipaexfont-gothic)
missing=()
for p in "${packages[@]}"; do
  # Node.js may come from elsewhere than Debian; a working node and npm are enough.
  case "$p" in nodejs) command -v node >/dev/null && continue ;; npm) command -v npm >/dev/null && continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
