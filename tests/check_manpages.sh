#!/bin/sh
# Renders every manual page with all groff warnings on; fails on any warning.
# Pages that are links to another page are rendered as that page. Each page's
# .TH line must give the package's version ("audscope VERSION") and the month
# and year of the changelog's latest entry.
#   check_manpages.sh <docs folder> <version> <changelog>
set -eu
docs=$1
source="audscope $2"
entry=$(sed -n 's/^ -- .*  \(.*\)$/\1/p' "$3" | head -n 1)
date=$(LC_ALL=C date -u -d "$entry" +'%B %Y')
status=0
for page in "$docs"/*.[0-9]; do
    [ -L "$page" ] && continue
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "$page:"
        echo "$warnings"
        status=1
    fi
    header=$(sed -n '1s/^\.TH [^"]*"\([^"]*\)" "\([^"]*\)".*/\1|\2/p' "$page")
    if [ "$header" != "$date|$source" ]; then
        echo "$page: .TH gives \"${header%%|*}\" \"${header#*|}\", the package \"$date\" \"$source\""
        status=1
    fi
done
exit $status
