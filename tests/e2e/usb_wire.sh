#!/usr/bin/env bash
# Each command through port "USB" to the emulated USB printer puts on the wire
# exactly the bytes the same command sends to the virtual printer over TCP,
# and prints the same: version, parameter block read and write, named value
# read and write, the parameter file read and write, a 64 KB font download
# (every frame acknowledged), a 256 KB firmware update by packets (the
# printer's image equal to the file) and a status read.
set -euo pipefail
source "$(dirname "$0")/usb_session.bash"

# The data of every firmware packet in a journal, joined in order.
packets_in_journal() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
line = b'\x1b\x1c\x26\x20\x56\x31\x20do "ota"\r\n'
image, at = b'', 0
while (at := data.find(line, at)) >= 0:
    offset, length, crc = struct.unpack_from('<III', data, at + len(line))
    start = at + len(line) + 12
    image += data[start:start + length]
    at = start + length
sys.stdout.buffer.write(image)
PY
}

head -c 65536 /dev/urandom >"$work/font.ttf"
head -c 262144 /dev/urandom >"$work/fw.bin"
cedar=$(start_tcp_sim Cedar)
expect_status 0 --port "$cedar" block read --out "$work/block"
hawthorn=$(start_tcp_sim Hawthorn)
expect_status 0 --port "$hawthorn" params read --model Hawthorn --out "$work/params.ini"
sed -i 's/^cmbDensity=8/cmbDensity=12/' "$work/params.ini"

# MODEL|CHECKED|ARGS: CHECKED "then-ask" when the command may end before the
# printer has carried out its last bytes; a question asked after it, over
# both links, shows that it has.
cases=(
  "Hawthorn|then-ask|version"
  "Cedar|then-ask|block read --out $work/block.read"
  "Cedar|then-ask|block write $work/block"
  "Hawthorn|then-ask|getval density"
  "Hawthorn|then-ask|setval density 12"
  "Hawthorn|then-ask|params read --model Hawthorn"
  "Hawthorn|then-ask|params write $work/params.ini --model Hawthorn"
  "Hawthorn|answered|download font $work/font.ttf"
  "Alder|answered|firmware ota $work/fw.bin"
  "Hawthorn|then-ask|status"
)
for row in "${cases[@]}"; do
  IFS='|' read -r model checked command <<<"$row"
  read -r -a args <<<"$command"
  rm -f "$work/tcp.journal" "$work/usb.journal" "$work/block.read"
  tcp=$(start_tcp_sim "$model" --journal "$work/tcp.journal")
  expect_status 0 --port "$tcp" "${args[@]}"
  cp "$work/out" "$work/tcp.out"
  [ -e "$work/block.read" ] && mv "$work/block.read" "$work/tcp.block"
  [ "$checked" = then-ask ] && expect_status 0 --port "$tcp" version

  set +e
  testbed --model "$model" --journal "$work/usb.journal" -- bash -c \
    '"$0" --port USB "$@" >"'"$work/out"'" 2>"'"$work/err"'" || exit 1
     [ "'"$checked"'" = answered ] || "$0" --port USB version >/dev/null' "$build/vornctl" "${args[@]}"
  status=$?
  set -e
  [ "$status" -eq 0 ] || fail "'$command' over USB exited $status: $(cat "$work/err")"
  cmp -s "$work/out" "$work/tcp.out" || fail "'$command' printed '$(cat "$work/out")' over USB, '$(cat "$work/tcp.out")' over TCP"
  cmp -s "$work/usb.journal" "$work/tcp.journal" ||
    fail "'$command' sent other bytes over USB ($(wc -c <"$work/usb.journal")) than over TCP ($(wc -c <"$work/tcp.journal"))"
  case "$command" in
    download*)
      grep -q "^stored E_font.ttf (65536 bytes, 65 frames)$" "$work/out" || fail "the font download printed: $(cat "$work/out")"
      ;;
    firmware*)
      packets_in_journal "$work/usb.journal" | cmp -s - "$work/fw.bin" || fail "the printer did not get the image whole over USB"
      ;;
  esac
  if [ -e "$work/tcp.block" ]; then
    cmp -s "$work/block.read" "$work/tcp.block" || fail "the block read over USB differs"
    rm -f "$work/tcp.block"
  fi
done

echo "every command put the same bytes on the wire over USB as over TCP"
