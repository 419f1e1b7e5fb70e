#!/usr/bin/env bash
# The bash completion of vornctl: commands, sub-words, options and their
# choices from vornctl's own help, ports from "vornctl ports", model names
# from "vornctl models" (with their spaces quoted).
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"
source /usr/share/bash-completion/bash_completion 2>/dev/null ||
  fail "bash-completion is not installed"
set +u
source "$(dirname "$0")/../../packaging/bash-completion/vornctl"
PATH="$build:$PATH"

# The candidates bash would offer for LINE (the cursor at its end), one a
# line. The line's words are split at spaces not escaped by a backslash.
candidates() {
  COMP_LINE=$1
  COMP_POINT=${#1}
  COMP_WORDS=()
  local rest=$1 word=""
  while [[ -n $rest ]]; do
    case $rest in
      '\ '*) word+='\ '; rest=${rest:2} ;;
      ' '*) COMP_WORDS+=("$word"); word=""; rest=${rest:1} ;;
      *) word+=${rest:0:1}; rest=${rest:1} ;;
    esac
  done
  COMP_WORDS+=("$word")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _vornctl vornctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}"
}

# expect LINE WORD...: each WORD is among the candidates.
expect() {
  local line=$1 got word
  shift
  got=$(candidates "$line")
  for word in "$@"; do
    grep -qxF -- "$word" <<<"$got" || fail "'$line' does not offer '$word' (offers: $(echo $got))"
  done
}

# expect_only LINE WORD...: exactly these candidates.
expect_only() {
  local line=$1 got
  shift
  got=$(candidates "$line" | sort | tr '\n' ' ')
  [[ "$got" == "$(printf '%s\n' "$@" | sort | tr '\n' ' ')" ]] || fail "'$line' offers '$got', not '$*'"
}

expect "vornctl " params download firmware files status info action help rfid
expect_only "vornctl par" params
expect "vornctl --" --port --ports-file --jobs --files --help --version --man
expect_only "vornctl params " read write compare
expect_only "vornctl download " font fontlib image template autoform
expect_only "vornctl files " list delete print has
expect_only "vornctl action " selftest learn front-learn module-test factory-reset
expect "vornctl params write x.ini --" --model --if-different
expect_only "vornctl download font f.ttf --storage " ram flash
expect_only "vornctl print-test --language " TSPL CPCL ZPL EPL TEXT
expect_only "vornctl help dow" download
expect "vornctl --port " USB NET,
expect "vornctl --jobs 4 --port USB st" status
expect "vornctl --model " Hawthorn 'Juniper\ Plus'
expect_only "vornctl model Juniper\\ P" 'Juniper\ Plus'

# Ports the machine has: every one "vornctl ports" lists.
while IFS=$'\t' read -r port _; do
  expect "vornctl --port " "$port"
done < <(vornctl ports)

# A file argument falls back to the file names.
touch "$work/line.ini"
cd "$work"
expect "vornctl params write li" line.ini
echo "vornctl completion: ok"
