#!/bin/sh
# Runs the checks of audscope-export against its clients (a strict JSON
# parser, the viewer's text, tshark) with Node's test runner. Exits 77,
# which ctest reports as skipped, when Node 20 or later is missing; the
# checks that read pcapng skip themselves when tshark is missing.
#
#   run.sh EXPORTER VIEWER VIEWER_V5 MAKE_MIX MAKE_TRAIL EXAMPLES_DIR
#
# The mixes (the protocol mixes of both builds, the realistic mix) and a
# call trail with faults are generated once, into a temporary folder that
# every test file shares.
set -u
here=$(dirname "$0")
if [ $# -ne 6 ]; then
    echo "usage: run.sh EXPORTER VIEWER VIEWER_V5 MAKE_MIX MAKE_TRAIL EXAMPLES_DIR" >&2
    exit 2
fi
need_node=20 . "$here/../need_node.sh"
export AUDSCOPE_EXPORT="$1" AUDSCOPE="$2" AUDSCOPE_V5="$3" MAKE_MIX="$4" MAKE_TRAIL="$5" EXPORT_EXAMPLES="$6"
EXPORT_WORK=$(mktemp -d "${TMPDIR:-/tmp}/export-test-XXXXXX") || exit 1
export EXPORT_WORK
trap 'rm -rf "$EXPORT_WORK"' EXIT
"$MAKE_MIX" "$EXPORT_WORK/mix-general.dump" 3000 general & general=$!
"$MAKE_MIX" "$EXPORT_WORK/mix-v5.dump" 3000 v5 & v5=$!
"$MAKE_MIX" "$EXPORT_WORK/mix-audit.dump" 4000 audit & audit=$!
"$MAKE_TRAIL" --elements=6000 --wrap=1000 --fault=leak --fault=storm --fault=unanswered --fault=cause:41:2 \
    --config="$EXPORT_WORK/trail.cfg" --truth="$EXPORT_WORK/trail.truth.jsonl" "$EXPORT_WORK/trail.dump" & trail=$!
wait $general && wait $v5 && wait $audit || { echo "make_mix failed" >&2; exit 1; }
wait $trail || { echo "make_trail failed" >&2; exit 1; }
node --test --test-concurrency=2 "$here"/*.test.mjs
