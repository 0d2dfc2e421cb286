#!/bin/sh
# Runs the report page's browser tests. Exits 77, which ctest reports as
# skipped, when Node (18 or later) or Chromium is missing.
here=$(dirname "$0")
if ! command -v node >/dev/null 2>&1; then
    echo "SKIPPED: node is not installed"
    exit 77
fi
if ! node -e 'process.exit(Number(process.versions.node.split(".")[0]) >= 18 ? 0 : 1)'; then
    echo "SKIPPED: node $(node --version) is older than 18"
    exit 77
fi
chromium=${CHROMIUM:-/usr/bin/chromium}
if [ ! -x "$chromium" ]; then
    echo "SKIPPED: no Chromium at $chromium (apt-get install chromium, or set CHROMIUM)"
    exit 77
fi
exec node --test "$here/report.test.mjs"
