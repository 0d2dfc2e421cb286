#!/bin/sh
# Runs the report page's browser tests. Exits 77, which ctest reports as
# skipped, when Node (18 or later) or Chromium is missing.
#
#   run.sh [EXPORTER VIEWER VIEWER_V5 MAKE_MIX EXAMPLES_DIR]
#
# Given the programs, the tests also open the reports audscope-export writes
# (into a temporary folder of their own) and hold them against the viewer.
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
if [ $# -eq 5 ]; then
    export REPORT_EXPORTER="$1" REPORT_VIEWER="$2" REPORT_VIEWER_V5="$3" REPORT_MAKE_MIX="$4" REPORT_EXAMPLES="$5"
elif [ $# -ne 0 ]; then
    echo "usage: run.sh [EXPORTER VIEWER VIEWER_V5 MAKE_MIX EXAMPLES_DIR]" >&2
    exit 2
fi
exec node --test "$here/report.test.mjs"
