#!/bin/sh
# Runs a test file of the report page with node's test runner: the model's
# (model.test.mjs) or the browser's (browser.test.mjs, headless Chromium).
# Exits 77, which ctest reports as skipped, when Node (18 or later) or, for
# the browser's tests, Chromium is missing.
#
#   run.sh TEST_FILE EXPORTER VIEWER VIEWER_V5 MAKE_MIX MAKE_TRAIL EXAMPLES_DIR
here=$(dirname "$0")
if [ $# -ne 7 ]; then
    echo "usage: run.sh TEST_FILE EXPORTER VIEWER VIEWER_V5 MAKE_MIX MAKE_TRAIL EXAMPLES_DIR" >&2
    exit 2
fi
need_node=18 . "$here/../need_node.sh"
case "$1" in
browser*)
    chromium=${CHROMIUM:-/usr/bin/chromium}
    if [ ! -x "$chromium" ]; then
        echo "SKIPPED: no Chromium at $chromium (apt-get install chromium, or set CHROMIUM)"
        exit 77
    fi
    ;;
esac
test_file=$1
export REPORT_EXPORTER="$2" REPORT_VIEWER="$3" REPORT_VIEWER_V5="$4" REPORT_MAKE_MIX="$5" REPORT_MAKE_TRAIL="$6" \
    REPORT_EXAMPLES="$7"
exec node --test "$here/$test_file"
