#!/usr/bin/env bash
# Plays the built browser game's opening in headless Chromium (web/test).
#   tools/web-test.sh SITE_DIR WORK_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
site="$(cd "${1:?usage: web-test.sh SITE_DIR WORK_DIR}" && pwd)"
work="$(mkdir -p "${2:?usage: web-test.sh SITE_DIR WORK_DIR}" && cd "$2" && pwd)"
"$root/tools/install-web-tools.sh"
# puppeteer-core drives Debian's Chromium; it is installed once per work folder.
if ! cmp -s "$root/web/test/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/puppeteer-core" ]; then
  cp "$root/web/test/package.json" "$root/web/test/package-lock.json" "$work/"
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
cp "$root/web/test/opening.mjs" "$work/"
cd "$work" && node opening.mjs "$site" "$work/screens"
