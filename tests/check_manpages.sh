#!/bin/sh
# Renders every manual page with all groff warnings on; fails on any warning.
set -eu
status=0
for page in "$1"/*.[0-9]; do
    [ "$(head -c 3 "$page")" = ".so" ] && continue
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "$page:"
        echo "$warnings"
        status=1
    fi
done
exit $status
