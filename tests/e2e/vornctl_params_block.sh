#!/usr/bin/env bash
# vornctl params against virtual printers of the four block layouts (S, A, P,
# Y): read, change one setting, write; the printer's block afterwards must
# differ from the one before in that setting's bytes only (and the checksum).
# A block with a wrong marker is refused and the printer keeps its own.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

# The offsets (decimal) of the bytes 0 to 253 in which two block files differ.
changed_bytes() { cmp -l "$1" "$2" | awk '$1 <= 254 { printf "%d ", $1 - 1 }' || true; }

# The lines of a settings file without their CR.
settings_lines() { tr -d '\r' <"$1"; }

# check MODEL KEY OLD NEW OFFSETS: reads, sets KEY from OLD to NEW, writes and
# expects exactly OFFSETS to have changed in the block. Leaves the printer's
# port in $port.
check() {
  local model=$1 key=$2 old=$3 new=$4 offsets=$5
  local name
  port=$(start_tcp_sim "$model")
  name=${model// /_}
  vornctl --port "$port" block read --out "$work/$name.before"
  vornctl --port "$port" params read --model "$model" --out "$work/$name.ini"
  settings_lines "$work/$name.ini" | grep -q "^$key=$old\$" || fail "$model: $key is not $old: $(cat "$work/$name.ini")"
  sed -i "s/^$key=$old\(\r\?\)\$/$key=$new\1/" "$work/$name.ini"
  vornctl --port "$port" params write "$work/$name.ini" --model "$model" 2>"$work/err" ||
    fail "$model: write failed: $(cat "$work/err")"
  vornctl --port "$port" block read --out "$work/$name.after"
  [ "$(changed_bytes "$work/$name.before" "$work/$name.after")" = "$offsets" ] ||
    fail "$model: changed bytes '$(changed_bytes "$work/$name.before" "$work/$name.after")', expected '$offsets'"
  vornctl --port "$port" params read --model "$model" --out "$work/$name.again"
  settings_lines "$work/$name.again" | grep -q "^$key=$new\$" || fail "$model: $key not read back"
}

# S: Larch, density index 3 -> 9 at byte 34.
check Larch cmbDensity 3 9 "34 "
larch=$port
# A: Hornbeam (Ash), label -> continuous paper: kind 0 at 58, item 2 at 59.
check Hornbeam cmbJudgePaperMode 0 1 "58 59 "
# P: Poplar, positioning tolerance 50 -> 75 at byte 66.
check Poplar txtValleyThresholdRate 50 75 "66 "
# Y: Yew, horizontal start 5 -> 20 at byte 12.
check Yew txtHOrigin 5 20 "12 "

# The decoded block names each setting beside its bytes.
vornctl --port "$larch" block read --decode --model Larch >"$work/decoded"
grep -q '^0020  B5 D2 09 ' "$work/decoded" || fail "no dump: $(cat "$work/decoded")"
grep -q '^T_frmParaSet_Larch$' "$work/decoded" || fail "no dialog: $(cat "$work/decoded")"
grep -q '^  0022  cmbDensity=9  (9)$' "$work/decoded" || fail "density not decoded: $(cat "$work/decoded")"
grep -q '^  0082-0083  cmbHeatAdj=12  (-3)$' "$work/decoded" || fail "heat not decoded: $(cat "$work/decoded")"
expect_status 2 --port "$larch" block read --decode --model Hawthorn
grep -q 'keeps no parameter block' "$work/err" || fail "a block read of a named-value model: $(cat "$work/err")"

# Earlier firmware gets the Moss dialog, as in the main window: Hornbeam below
# 1.03.0 has no longest label, and at 1.03.0 it has.
for firmware in 1.2.9 1.3.0; do
  port=$(start_tcp_sim Hornbeam --firmware "$firmware")
  vornctl --port "$port" block read --decode --model Hornbeam >"$work/decoded"
  vornctl --port "$port" params read --model Hornbeam --out "$work/hornbeam.ini"
  if [ "$firmware" = 1.2.9 ]; then
    grep -q '^T_frmParaSet_Ash_Moss$' "$work/decoded" || fail "1.2.9 is not the Moss dialog: $(cat "$work/decoded")"
    ! settings_lines "$work/hornbeam.ini" | grep -q '^txtLabelMaxLength=' || fail "Moss has a longest label"
  else
    grep -q '^T_frmParaSet_Ash$' "$work/decoded" || fail "1.3.0 is not the Ash dialog: $(cat "$work/decoded")"
    settings_lines "$work/hornbeam.ini" | grep -q '^txtLabelMaxLength=' || fail "Ash has no longest label"
  fi
done

# An ESC printer is asked for its block in its own language (12 62, not "ZZZCR").
line=$(start_sim --listen 127.0.0.1:0 --model Poplar --journal "$work/poplar.journal")
[[ "$line" =~ ^listening\ on\ 127\.0\.0\.1:([0-9]+)$ ]] || fail "first line was '$line'"
vornctl --port "NET,127.0.0.1:${BASH_REMATCH[1]}" block read --decode --model Poplar >/dev/null
grep -q $'\x12b' "$work/poplar.journal" || fail "Poplar was not asked with 12 62"
! grep -q ZZZCR "$work/poplar.journal" || fail "Poplar was asked in TSPL"

# A block with a wrong marker goes out, and the printer refuses to store it.
vornctl --port "$larch" block read --out "$work/good"
{ printf '\x00'; tail -c +2 "$work/good"; } >"$work/bad"
vornctl --port "$larch" block write "$work/bad"
vornctl --port "$larch" block read --out "$work/kept"
cmp -s "$work/good" "$work/kept" || fail "the printer stored a block with a wrong marker"

# A value outside a list never reaches the printer.
sed 's/^cmbDensity=.*/cmbDensity=16/' "$work/Larch.ini" >"$work/dense.ini"
expect_status 2 --port "$larch" params write "$work/dense.ini" --model Larch
grep -q cmbDensity "$work/err" || fail "the key is not named: $(cat "$work/err")"

echo "vornctl params read and wrote the S, A, P and Y block printers"
