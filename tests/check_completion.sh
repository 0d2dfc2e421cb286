#!/bin/sh
# Checks the bash completion of the four programs: what it offers for a few
# words, and that the long options it offers are exactly those that each
# program's --help names.
#   check_completion.sh <completion file> <audscope> <audscope-v5> <sigpeek> <audscope-export>
set -eu
completion=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch demo.dump demo.cfg notes.txt

# The completion at the end of a command line, with the line split into
# words as bash splits it: at blanks, and around each '='.
complete_line() {
    bash -c '
        . "$0"
        COMP_LINE=$1 COMP_POINT=${#1}
        read -ra COMP_WORDS <<< "${1//=/ = }"
        [[ $1 == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _audscope 2>/dev/null
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' "$completion" "$1"
}

status=0
expect() {
    got=$(complete_line "$2")
    if [ "$got" != "$1" ]; then
        echo "completing '$2': got '$got', expected '$1'"
        status=1
    fi
}
expect '--numbers ' 'audscope --nu'
expect '-Q0 -Q1 -Q2 ' 'audscope-v5 -Q'
expect '--format= ' 'audscope-export --form'
expect 'html jsonl pcapng summary ' 'audscope-export --format='
expect 'jsonl ' 'audscope-export --format=j'
expect 'demo.cfg demo.dump ' 'audscope de'
expect '-Cdemo.cfg -Cdemo.dump ' 'audscope -Cde'
expect 'notes.txt ' 'audscope-export --output=n'
expect 'demo.cfg demo.dump notes.txt ' 'sigpeek -Q1 '

for program; do
    name=$(basename "$program")
    offered=$(complete_line "$name --" | tr ' ' '\n' | grep '^--.' | sed 's/=$//' | sort -u | tr '\n' ' ')
    helped=$("$program" --help | grep -o -- '--[a-z0-9-]*[a-z0-9]' | sort -u | tr '\n' ' ')
    if [ "$offered" != "$helped" ]; then
        echo "$name: the completion offers '$offered', --help names '$helped'"
        status=1
    fi
done
exit $status
