#!/bin/sh
# Runs the checks of audscope-export against its clients (a strict JSON
# parser, the viewer's text, tshark) with Node's test runner. Exits 77,
# which ctest reports as skipped, when Node 20 or later is missing; the
# checks that read pcapng skip themselves when tshark is missing.
#
#   run.sh EXPORTER VIEWER VIEWER_V5 MAKE_MIX EXAMPLES_DIR
#
# The mixes (the protocol mixes of both builds, the realistic mix) are
# generated once, into a temporary folder that every test file shares.
set -u
here=$(dirname "$0")
if [ $# -ne 5 ]; then
    echo "usage: run.sh EXPORTER VIEWER VIEWER_V5 MAKE_MIX EXAMPLES_DIR" >&2
    exit 2
fi
need_node=20 . "$here/../need_node.sh"
export AUDSCOPE_EXPORT="$1" AUDSCOPE="$2" AUDSCOPE_V5="$3" MAKE_MIX="$4" EXPORT_EXAMPLES="$5"
EXPORT_WORK=$(mktemp -d "${TMPDIR:-/tmp}/export-test-XXXXXX") || exit 1
export EXPORT_WORK
trap 'rm -rf "$EXPORT_WORK"' EXIT
"$MAKE_MIX" "$EXPORT_WORK/mix-general.dump" 3000 general & general=$!
"$MAKE_MIX" "$EXPORT_WORK/mix-v5.dump" 3000 v5 & v5=$!
"$MAKE_MIX" "$EXPORT_WORK/mix-audit.dump" 4000 audit & audit=$!
wait $general && wait $v5 && wait $audit || { echo "make_mix failed" >&2; exit 1; }
node --test --test-concurrency=2 "$here"/*.test.mjs
