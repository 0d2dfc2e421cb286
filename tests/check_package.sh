#!/bin/sh
# Builds the packages of a build tree and compares their file lists with the
# expected list; the Debian package must also depend on each package that a
# line "depends: NAME" of the list names (the libraries the programs load).
# What the installed documents point at must be installed too: each relative
# link of the installed README, and each path below /usr/share/audscope or
# /usr/local/share/audscope that the README or a manual page names.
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

# The installation's files, relative to its prefix (the tarball's top folder).
mkdir "$work/tgz"
tar xzf "$work"/*.tar.gz -C "$work/tgz"
prefix=$(echo "$work"/tgz/*)
doc=share/doc/audscope
for link in $(grep -o '](\([^)#:]*\))' "$prefix/$doc/README.md" | sed 's/^](//; s/)$//'); do
    [ -f "$prefix/$doc/$link" ] || { echo "$doc/README.md links $link, which is not installed"; status=1; }
done
for path in $({
    cat "$prefix/$doc/README.md"
    zcat "$prefix"/share/man/man*/*.gz
} | grep -o '/usr\(/local\)\{0,1\}/share/audscope/[A-Za-z0-9_./-]*[A-Za-z0-9_/-]' | sort -u); do
    [ -e "$prefix/$(echo "$path" | sed 's|^/usr/\(local/\)\{0,1\}||')" ] ||
        { echo "the documents name $path, which is not installed"; status=1; }
done
exit $status
