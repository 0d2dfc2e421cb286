#!/bin/sh
# Builds the packages of a build tree and compares their file lists with the
# expected list; the Debian package must also depend on each package that a
# line "depends: NAME" of the list names (the libraries the programs load).
#   check_package.sh <build dir> <expected list>
set -eu
build=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"
cpack -G "TGZ;DEB" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
{
    tar tzf "$work"/*.tar.gz | grep -v '/$' | sed 's|^[^/]*/|tgz: |'
    dpkg-deb -c "$work"/*.deb | awk '{print $6}' | grep -v '/$' | sed 's|^\./|deb: /|'
} | sort >"$work/actual.txt"
grep -v '^depends: ' "$expected" | sort | diff -u - "$work/actual.txt"
depends=$(dpkg-deb -f "$work"/*.deb Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
status=0
for package in $(sed -n 's/^depends: //p' "$expected"); do
    echo "$depends" | grep -qx "$package" || { echo "the package does not depend on $package"; status=1; }
done
exit $status
