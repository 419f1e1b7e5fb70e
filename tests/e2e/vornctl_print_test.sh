#!/usr/bin/env bash
# vornctl print-test against a virtual printer over loopback TCP: a job in each
# language arrives byte for byte, the text in the chosen code page; a text the
# code page cannot hold is refused and nothing reaches the printer.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

printer=$(start_tcp_sim Hawthorn --journal "$work/journal")

# Each job in turn; the journal must end with exactly its bytes.
expect_job() {
  local expected=$1
  shift
  local before
  before=$(stat -c %s "$work/journal" 2>/dev/null || echo 0)
  expect_status 0 --port "$printer" print-test "$@"
  for _ in $(seq 100); do
    [ "$(stat -c %s "$work/journal")" -ge $((before + ${#expected})) ] && break
    sleep 0.05
  done
  tail -c +$((before + 1)) "$work/journal" >"$work/got"
  printf '%s' "$expected" | cmp -s - "$work/got" || fail "print-test $*: got $(od -c "$work/got" | head -5)"
}

expect_job $'CLS\r\nSIZE 30 mm,30 mm\r\nTEXT 10,10,"0",0,1,1,"ab"\r\nTEXT 10,64,"0",0,1,1,"cd"\r\nPRINT 1\r\n' \
  --text $'ab\ncd'
expect_job $'! 0 200 200 80 1\r\nTEXT 5 0 30 40 ab\r\nTEXT 5 0 30 70 cd\r\nPRINT\r\n' --language CPCL --text $'ab\r\ncd'
expect_job $'^XA\r\n^LL154\r\n^LH0,0\r\n^FO0,10^CI14^A@N,24,24,E:SIMSUN.TTF^FDab^FS\r\n^XZ\r\n' --language ZPL --text ab
expect_job $'N\r\nA10,10,0,1,2,2,N,"ab"\r\nP1\r\n' --language EPL --text ab
expect_job $'plain\n' --language TEXT --text plain
# GBK, the default code page, holds Chinese in two bytes a character.
expect_job $'\xb2\xe2\xca\xd4\n' --language TEXT --text '测试'
expect_job $'\xe9\n' --language TEXT --text 'é' --code-page 1252

size=$(stat -c %s "$work/journal")
expect_status 2 --port "$printer" print-test --language TEXT --text 'Я测' --code-page 1252
grep -q 'cannot print Я测; nothing was sent' "$work/err" || fail "unencodable: $(cat "$work/err")"
sleep 0.2
[ "$(stat -c %s "$work/journal")" -eq "$size" ] || fail "an unencodable text reached the printer"
expect_status 2 --port "$printer" print-test --language PDF
echo "vornctl print-test: OK"
