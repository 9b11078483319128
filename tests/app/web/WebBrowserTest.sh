#!/usr/bin/env bash
# The game's page in Debian's headless Chromium, driven by puppeteer-core (WebBrowserTest.mjs says what it
# checks). This wrapper finds the browser and installs the test's npm packages from the committed lock
# file into the build tree, once per lock file: npm never downloads a browser here.
# Usage: WebBrowserTest.sh PAGE_DIR MODULES_DIR NODE
#   PAGE_DIR     the page as a web server serves it (build/web/page)
#   MODULES_DIR  where the test's node_modules go (a folder of the build tree)
#   NODE         node, to run the test
# EDGEFALL_CHROMIUM names the browser's executable when it is not `chromium` on PATH.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1
modules=$2
node=$3

fail() {
  echo "web_browser: $*" >&2
  exit 1
}

chromium=${EDGEFALL_CHROMIUM:-$(command -v chromium || true)}
[ -n "$chromium" ] && [ -x "$chromium" ] ||
  fail "no Chromium: install Debian's package (apt-get install chromium, or scripts/setup), or name its executable in EDGEFALL_CHROMIUM"
command -v npm >/dev/null || fail "no npm to install the test's packages: install Debian's npm (or run scripts/setup)"
[ -f "$page/index.html" ] && [ -f "$page/edgefall.wasm" ] || fail "no built page in $page (build the web preset)"

# npm ci wipes node_modules, so it runs only when the lock file changed since the last install.
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/installed-package-lock.json"; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  rm -f "$modules/installed-package-lock.json"
  (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) >&2 ||
    fail "npm ci of the test's packages failed in $modules"
  cp "$here/package-lock.json" "$modules/installed-package-lock.json"
fi

EDGEFALL_CHROMIUM=$chromium exec "$node" "$here/WebBrowserTest.mjs" "$page" "$modules"
