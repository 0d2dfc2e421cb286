#!/bin/sh
# Builds the Debian package of a build tree and checks it with lintian: every
# tag is shown (with the pedantic and informational ones), and any error
# fails the check.
#   check_lintian.sh <build dir>
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"
cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
lintian --fail-on error --display-info --pedantic "$work"/*.deb
echo "lintian: no error in $(basename "$work"/*.deb)"
