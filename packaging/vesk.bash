# Bash completion of vesk and vesk-gui.
# The subcommands and their options are read from the program's own --help,
# so they are always those of the vesk that runs. What an option's value is
# comes from how --help writes it: --data DIR (folders), --text CORPUS,
# --trace FILE (files), --encoding auto|utf-8|cp1251 (these words); the
# script of run, check and readings is a .vsk file; the files of eval and
# diff (RESULTS GOLD, OLD NEW) are any files.

# The subcommands `vesk --help` lists.
_vesk_subcommands() {
  local line listing=0
  while IFS= read -r line; do
    if [[ $line == "Subcommands:" ]]; then listing=1; continue; fi
    [[ $listing == 1 && -z $line ]] && break
    [[ $listing == 1 && $line =~ ^\ \ ([a-z][a-z0-9-]*) ]] && printf '%s\n' "${BASH_REMATCH[1]}"
  done < <(command "$1" --help 2>/dev/null)
}

# What the value of option $3 of `vesk $2` is: dir, file, words:a b c,
# value (anything), or nothing for a flag.
_vesk_option_kind() {
  local kind="" rest meta re="$3[ =]([A-Za-z][^] ,;)]*)"
  rest=$(command "$1" "$2" --help 2>/dev/null)
  while [[ $rest =~ $re ]]; do
    meta=${BASH_REMATCH[1]}
    rest=${rest#*"${BASH_REMATCH[0]}"}
    case $meta in
      DIR*) kind=dir ;;
      FILE* | CORPUS* | SCRIPT*) [[ $kind != dir ]] && kind=file ;;
      [a-z]*\|*) [[ -z $kind || $kind == value ]] && kind="words:${meta//|/ }" ;;
      [A-Z]*) [[ -z $kind ]] && kind=value ;;
    esac
  done
  printf '%s\n' "$kind"
}

# What a word that is no option is for `vesk $2`: the first word of its
# usage that is neither an option nor an option's value.
_vesk_positional_kind() {
  local usage word skip=0
  usage=$(command "$1" "$2" --help 2>/dev/null | sed -n '1s/^Usage: vesk [^ ]* *//p')
  for word in $usage; do
    if [[ $skip == 1 ]]; then
      skip=0
      [[ $word != -* && $word != \[* ]] && continue
    fi
    if [[ $word == -* || $word == \[-* ]]; then
      [[ $word != *\] ]] && skip=1
      continue
    fi
    word=${word//[\[\].]/}
    case $word in
      SCRIPT*) echo script ;;
      FILE* | CORPUS* | RESULTS* | GOLD* | OLD* | NEW*) echo file ;;
      DIR*) echo dir ;;
    esac
    return
  done
}

_vesk_files() {
  compopt -o filenames 2>/dev/null
  case $1 in
    dir) mapfile -t COMPREPLY < <(compgen -d -- "$2") ;;
    file) mapfile -t COMPREPLY < <(compgen -f -- "$2") ;;
    script) mapfile -t COMPREPLY < <(compgen -d -- "$2"; compgen -f -X '!*.vsk' -- "$2") ;;
  esac
}

_vesk() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program=${COMP_WORDS[0]} sub=${COMP_WORDS[1]} kind
  COMPREPLY=()
  if [[ $COMP_CWORD == 1 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_vesk_subcommands "$program") --help --version" -- "$cur")
    return
  fi
  if [[ $sub == help && $COMP_CWORD == 2 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(_vesk_subcommands "$program")" -- "$cur")
    return
  fi
  if [[ $prev == --?* ]]; then
    kind=$(_vesk_option_kind "$program" "$sub" "$prev")
    case $kind in
      dir | file) _vesk_files "$kind" "$cur"; return ;;
      words:*) mapfile -t COMPREPLY < <(compgen -W "${kind#words:}" -- "$cur"); return ;;
      value) return ;;
    esac
  fi
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$(command "$program" "$sub" --help 2>/dev/null |
      grep -o -- '--[a-z][a-z0-9-]*' | sort -u)" -- "$cur")
    return
  fi
  _vesk_files "$(_vesk_positional_kind "$program" "$sub")" "$cur"
}

_vesk_gui() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "--help --help-all --version" -- "$cur")
    return
  fi
  _vesk_files script "$cur"
}

complete -F _vesk vesk
complete -F _vesk_gui vesk-gui
