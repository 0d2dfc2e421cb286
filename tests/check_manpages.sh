#!/bin/sh
# Renders every manual page with all groff warnings on; fails on any warning.
# Pages that are links to another page are rendered as that page.
set -eu
status=0
for page in "$1"/*.[0-9]; do
    [ -L "$page" ] && continue
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "$page:"
        echo "$warnings"
        status=1
    fi
done
exit $status
