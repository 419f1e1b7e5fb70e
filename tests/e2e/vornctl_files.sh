#!/usr/bin/env bash
# vornctl's stored-file commands against the virtual printer over loopback TCP:
# the lists, the capacity before and after a file is downloaded in frames and
# deleted, a delete the printer does not confirm, and the stored files of a
# printer started again from its state file.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

# A download announcement and the one frame of a file of N bytes of 41, as
# the worker sender builds it (00 fill, checksum over header and file bytes),
# in one hexadecimal word.
download() {
  local class=$1 name=$2 n=$3
  local announce
  announce=1b1c26205631$(hex " do \"download\" \"$class\" \"$name\"")0d0a
  local sum=$(((0xDD + 0xCC + 0xBB + 0xAA + (n & 0xFF) + (n >> 8) + n * 0x41) & 0xFFFF))
  local data fill
  data=$(printf '41%.0s' $(seq "$n"))
  fill=$(printf '00%.0s' $(seq $((1024 - n))))
  printf '%sddccbbaa00000000%02x%02x%s%s%02x%02x' "$announce" $((n & 0xFF)) $((n >> 8)) "$data" "$fill" \
    $((sum & 0xFF)) $((sum >> 8))
}

state="$work/hawthorn.state"
printer=$(start_tcp_sim Hawthorn --state "$state")

[ "$(vornctl --port "$printer" files list)" = "fonts flash simhei.ttf
bitmaps flash LOGO.GRF" ] || fail "starting files listed as '$(vornctl --port "$printer" files list)'"
[ "$(vornctl --port "$printer" files list labels)" = "" ] || fail "labels listed although none is stored"
[ "$(vornctl --port "$printer" capacity)" = "used 266244, remaining 8122364" ] ||
  fail "flash capacity '$(vornctl --port "$printer" capacity)'"
[ "$(vornctl --port "$printer" capacity --storage ram)" = "used 0, remaining 1048576" ] ||
  fail "RAM capacity '$(vornctl --port "$printer" capacity --storage ram)'"

# "OK" to the announcement, then the frame's acknowledgement with status 0.
answer=$(vornctl --port "$printer" send "$(download fonts R_small.ttf 300)" --read 14 --wait 500)
[ "$answer" = "4F 4B DD CC BB AA 00 00 00 00 00 00 0E 03 " ] || fail "download answered '$answer'"
[ "$(vornctl --port "$printer" files list fonts)" = "flash simhei.ttf
ram small.ttf" ] || fail "fonts after the download: '$(vornctl --port "$printer" files list fonts)'"
[ "$(vornctl --port "$printer" capacity --storage ram)" = "used 300, remaining 1048276" ] ||
  fail "RAM capacity after the download: '$(vornctl --port "$printer" capacity --storage ram)'"

# files has: the name a download would store the file as, looked for in the
# storage asked (flash by default); the file itself need not exist.
while IFS='|' read -r want words; do
  # shellcheck disable=SC2086
  got=$(vornctl --port "$printer" files has $words)
  [ "$got" = "$want" ] || fail "files has $words: '$got', not '$want'"
done <<'CASES'
flash simhei.ttf: stored|font /fonts/simhei.ttf
ram simhei.ttf: not stored|font simhei.ttf --storage ram
ram small.ttf: stored|font small.ttf --storage ram
flash small.ttf: not stored|font small.ttf
flash LOGO.GRF: stored|image /images/LOGO.bmp
flash logo.GRF: not stored|image logo.png
flash tag.tspl.prn: not stored|template tag.prn --language tspl
CASES
expect_status 2 --port "$printer" files has fonts simhei.ttf
expect_status 2 --port "$printer" files has template tag.prn --language PCL
expect_status 2 --port "$printer" files has image
vornctl --json --port "$printer" files has image LOGO.bmp | python3 -c '
import json, sys
data = json.loads(sys.stdin.read())["data"]
assert data == {"class": "bitmaps", "storage": "flash", "name": "LOGO.GRF", "present": True}, data
' || fail "files has reported other data"

vornctl --port "$printer" files delete bitmaps LOGO.GRF
[ "$(vornctl --port "$printer" files list bitmaps)" = "" ] || fail "LOGO.GRF still listed"
[ "$(vornctl --port "$printer" capacity)" = "used 262144, remaining 8126464" ] ||
  fail "flash capacity after the delete: '$(vornctl --port "$printer" capacity)'"

# A file that is not stored: the printer never says "OK".
expect_status 1 --port "$printer" files delete fonts small.ttf
grep -q 'deleting E_small.ttf (no "OK" from the printer)' "$work/err" || fail "unconfirmed delete: $(cat "$work/err")"

# Usage errors exit 2.
expect_status 2 --port "$printer" files list pictures
expect_status 2 --port "$printer" files delete fonts
expect_status 2 --port "$printer" files delete fonts a.ttf --storage disk
expect_status 2 --port "$printer" files delete fonts 'a"b.ttf'
expect_status 2 --port "$printer" capacity --storage
expect_status 2 --port "$printer" files

# The same state file on a printer started again: what was stored and deleted stays so.
again=$(start_tcp_sim Hawthorn --state "$state")
[ "$(vornctl --port "$again" files list)" = "fonts flash simhei.ttf
fonts ram small.ttf" ] || fail "after a restart: '$(vornctl --port "$again" files list)'"
[ "$(vornctl --port "$again" capacity --storage ram)" = "used 300, remaining 1048276" ] ||
  fail "RAM capacity after a restart: '$(vornctl --port "$again" capacity --storage ram)'"

# Printing a stored image by its name, a template by its prefixed name.
line=$(start_sim --listen 127.0.0.1:0 --model Hawthorn --journal "$work/print.journal")
[[ "$line" =~ ^listening\ on\ 127\.0\.0\.1:([0-9]+)$ ]] || fail "first line was '$line'"
journaled="NET,127.0.0.1:${BASH_REMATCH[1]}"
vornctl --port "$journaled" files print bitmaps LOGO.GRF
vornctl --port "$journaled" files print labels tag.zpl.prn --storage ram
grep -q 'do "print" "bitmaps" "LOGO.GRF"' "$work/print.journal" || fail "the image print was not sent"
grep -q 'do "print" "labels" "R_tag.zpl.prn"' "$work/print.journal" || fail "the template print was not sent"
expect_status 2 --port "$journaled" files print fonts simhei.ttf

# A closed port: exit 1, naming the port.
expect_status 1 --port "NET,127.0.0.1:1" capacity
grep -q "NET,127.0.0.1:1" "$work/err" || fail "message does not name the port: $(cat "$work/err")"

echo "vornctl files and capacity commands reached the virtual printer at $printer"
