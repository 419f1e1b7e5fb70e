#!/usr/bin/env bash
# vornctl updates the virtual printer's firmware over loopback TCP with the
# packet updater (both ways into the update mode) and the sectioned package
# download, and names the packet or section and the reason when the printer
# refuses one.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

# The data of every firmware packet in the journal, joined in order.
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

# A package section: a header (first field FIRST, data size, type 1, name,
# version) and SIZE bytes of data.
section() {
  python3 - "$@" <<'PY'
import os, struct, sys
first, size, name = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3].encode()
sys.stdout.buffer.write(struct.pack('<III32s32s', first, size, 1, name, b'V2.0') + os.urandom(size))
PY
}

head -c 10000 /dev/urandom >"$work/fw.bin"

alder=$(start_tcp_sim Alder --journal "$work/alder.log")
expect_status 0 --port "$alder" firmware ota "$work/fw.bin"
grep -q "^sent $work/fw.bin (10 KB in 3 packets of 4096 bytes)$" "$work/out" || fail "ota printed: $(cat "$work/out")"
packets_in_journal "$work/alder.log" | cmp -s - "$work/fw.bin" || fail "the printer did not get the image whole"

rowan=$(start_tcp_sim Rowan --journal "$work/rowan.log")
expect_status 0 --port "$rowan" firmware ota "$work/fw.bin" --enter-ota
packets_in_journal "$work/rowan.log" | cmp -s - "$work/fw.bin" || fail "the restarted printer did not get the image whole"

refusing=$(start_tcp_sim Alder --fault ota-bad-crc=1)
expect_status 1 --port "$refusing" firmware ota "$work/fw.bin"
grep -q "sending packet 1 failed: the printer refused it (status 1)" "$work/err" || fail "refusal reported as: $(cat "$work/err")"

zero=$(start_tcp_sim Alder --fault pack-length-zero)
expect_status 1 --port "$zero" firmware ota "$work/fw.bin"
grep -q "asking the packet size failed: the printer answered a packet size of 0" "$work/err" ||
  fail "a packet size of 0 reported as: $(cat "$work/err")"

{ section 2 100 boot.bin; section 0 3000 app.bin; } >"$work/fw.pkg"
hornbeam=$(start_tcp_sim Hornbeam)
expect_status 0 --port "$hornbeam" firmware package "$work/fw.pkg"
grep -q "^section 2: app.bin, 3000 bytes, version V2.0, type 1$" "$work/out" || fail "package listed: $(cat "$work/out")"
grep -q "^sent the package (3252 bytes, 2 sections, 6 steps); the printer accepted it$" "$work/out" ||
  fail "package printed: $(cat "$work/out")"

crc=$(start_tcp_sim Hornbeam --fault section-crc=1)
expect_status 1 --port "$crc" firmware package "$work/fw.pkg"
grep -q "sending the header of section 2 failed: the printer answered status 3 (checksum error)" "$work/err" ||
  fail "refused section reported as: $(cat "$work/err")"

head -c 3000 "$work/fw.pkg" >"$work/cut.pkg"
expect_status 1 --port "$hornbeam" firmware package "$work/cut.pkg"
grep -q "reading the file failed: section 2: its data run past the end of the file" "$work/err" ||
  fail "a cut package reported as: $(cat "$work/err")"

pine=$(start_tcp_sim Pine --journal "$work/pine.log")
expect_status 0 --port "$pine" firmware mode
grep -q "ZZZDFUMODE" "$work/pine.log" || fail "no ZZZDFUMODE in the journal"

echo "vornctl updated the firmware both ways and reported refused packets and sections"
