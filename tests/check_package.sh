#!/bin/sh
# Builds the packages of a build tree and compares their file lists with the
# expected list.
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
sort "$expected" | diff -u - "$work/actual.txt"
