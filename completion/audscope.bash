# bash completion for audscope, audscope-v5, sigpeek and audscope-export:
# their options, and file names for the dump or input, the configuration
# file (-C) and the output (--output).

_audscope_short_options='-R -R- -C -D -D- -F -F- -G -G- -I -M -N -N- -O -O- -Q0 -Q1 -Q2 -T -! -!-'

_audscope() {
    local cur=${COMP_WORDS[COMP_CWORD]} before= options
    # bash splits "--format=j" into "--format", "=" and "j" (and a word at
    # ':' too: COMP_WORDBREAKS) and replaces only the text after the last
    # '=' or ':'. The whole word is taken from the line, and the replies
    # leave out what stands before that text.
    if [[ $cur == [=:] || ${COMP_WORDS[COMP_CWORD - 1]} == [=:] ]]; then
        local line=${COMP_LINE:0:COMP_POINT}
        cur=${line##*[[:space:]]}
        before=${cur%"${cur##*[=:]}"}
    fi
    case ${COMP_WORDS[0]##*/} in
    sigpeek) options='-Q0 -Q1 -Q2 --no-decompress --help --version' ;;
    audscope-export)
        options="$_audscope_short_options --v5 --format= --output= --all --start-time= --json --verbose"
        options+=" --no-decompress --help --version"
        ;;
    *) options="$_audscope_short_options --numbers --no-decompress --help --version" ;;
    esac

    COMPREPLY=()
    case $cur in
    --format=*)
        mapfile -t COMPREPLY < <(compgen -P --format= -W 'pcapng jsonl html summary' -- "${cur#--format=}")
        ;;
    --output=*)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -P --output= -f -- "${cur#--output=}")
        ;;
    -[Cc]?*)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -P "${cur:0:2}" -f -- "${cur:2}")
        ;;
    -*)
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
        ;;
    *)
        # The dump or input file, or the file after -C or --output.
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        ;;
    esac
    [[ -n $before ]] && COMPREPLY=("${COMPREPLY[@]#"$before"}")
    return 0
}

complete -F _audscope audscope audscope-v5 sigpeek audscope-export
