# Bash completion of quorvane: its commands, their options and the values
# these take, and the names of projects, clients and task categories, as the
# program itself tells them ("quorvane complete"). File names are the shell's.
_quorvane() {
    local IFS=$'\n'
    local candidates
    candidates=$("${COMP_WORDS[0]}" complete -- "${COMP_WORDS[@]:1:COMP_CWORD-1}" \
        "${COMP_WORDS[COMP_CWORD]}" 2>/dev/null) || return
    # Names with blanks are put in quoted, as file names are.
    compopt -o filenames 2>/dev/null
    COMPREPLY=($candidates)
}
complete -o default -F _quorvane quorvane
