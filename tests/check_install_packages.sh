#!/bin/sh
# Runs .ci/install-packages against stand-ins of the package tools, id and
# sudo, which log their calls: as root it calls apt-get itself, as another
# user through sudo (saying so), and without sudo it stops with a message;
# --build-only installs only the packages that building needs.
#   check_install_packages.sh <.ci folder>
set -eu
script=$1/install-packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/sudo"
# The real tools the script uses, and nothing else (no real sudo).
for tool in sh cat dirname grep env; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
stub() {
    printf '#!/bin/sh\n%s\n' "$2" >"$1"
    chmod +x "$1"
}
# Every package is installed but those of $MISSING.
stub "$work/bin/dpkg-query" 'for p in $MISSING; do [ "$p" = "$3" ] && exit 1; done; echo "install ok installed"'
stub "$work/bin/id" 'echo "$FAKE_UID"'
# A call through sudo is logged as such.
stub "$work/bin/apt-get" 'echo "${AS_ROOT:+sudo }apt-get $*" >>"$LOG"'
stub "$work/bin/debconf-set-selections" 'cat >/dev/null; echo "${AS_ROOT:+sudo }debconf-set-selections" >>"$LOG"'
stub "$work/sudo/sudo" 'AS_ROOT=1 exec "$@"'

status=0
# check NAME UID PATH OPTION MISSING: then the expected status, standard
# output, standard error and log of calls.
check() {
    : >"$work/log"
    got=0
    env -i PATH="$3" FAKE_UID="$2" MISSING="$5" LOG="$work/log" sh "$script" $4 >"$work/out" 2>"$work/err" || got=$?
    report() { printf 'status %s\n--- standard output\n%s\n--- standard error\n%s\n--- calls\n%s\n' "$@"; }
    report "$6" "$7" "$8" "$9" >"$work/expected"
    report "$got" "$(cat "$work/out")" "$(cat "$work/err")" "$(cat "$work/log")" >"$work/actual"
    diff -u --label "$1: expected" --label "$1: actual" "$work/expected" "$work/actual" || status=1
}
bin=$work/bin
both="$work/bin:$work/sudo"
check "root" 0 "$both" "" "cmake tshark" 0 "installing: cmake tshark" "" "debconf-set-selections
apt-get update -qq
apt-get install -y -qq --no-install-recommends cmake tshark"
check "user with sudo" 1000 "$both" "" "cmake tshark" 0 "install-packages: not root: installing through sudo
installing: cmake tshark" "" "sudo debconf-set-selections
sudo apt-get update -qq
sudo apt-get install -y -qq --no-install-recommends cmake tshark"
check "user without sudo" 1000 "$bin" "" "cmake" 1 "" "install-packages: not root, and sudo is missing: run it as root" ""
check "build only" 0 "$bin" --build-only "cmake tshark" 0 "installing: cmake" "" "debconf-set-selections
apt-get update -qq
apt-get install -y -qq --no-install-recommends cmake"
check "nothing missing" 1000 "$bin" "" "" 0 "" "" ""
check "unknown option" 0 "$bin" --all "" 2 "" "usage: install-packages [--build-only]" ""
exit $status
