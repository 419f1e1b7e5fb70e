#!/usr/bin/env bash
# vorn-printer-sim --print-dir: the test prints vornctl sends and the stored
# images and templates it prints by name become one PNG file per label, named
# by job, model and resolution and as large as the label at the model's
# resolution; printers of one process keep their files apart.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

# "WIDTH HEIGHT" of a PNG file, from its header.
png_size() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
print("%d %d" % struct.unpack(">II", data[16:24]))
PY
}

# The number of black dots of a one-bit greyscale PNG.
png_black() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
width, height = struct.unpack(">II", data[16:24])
pos, packed = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        packed += data[pos + 8:pos + 8 + length]
    pos += 12 + length
rows = zlib.decompress(packed)
stride = (width + 7) // 8 + 1
black = 0
for y in range(height):
    row = rows[y * stride + 1:(y + 1) * stride]
    black += sum(8 - bin(byte).count("1") for byte in row) - ((8 - width % 8) % 8)
print(black)
PY
}

# Waits for the printer to have written the file, then checks its size and ink.
expect_png() {
  local file=$1 size=$2
  for _ in $(seq 100); do
    [ -f "$file" ] && break
    sleep 0.05
  done
  [ -f "$file" ] || fail "no $(basename "$file"); the folder holds: $(ls "$(dirname "$file")")"
  [ "$(png_size "$file")" = "$size" ] || fail "$(basename "$file") is $(png_size "$file"), not $size"
  [ "$(png_black "$file")" -gt 0 ] || fail "$(basename "$file") is blank"
}

# A 24-bit BMP, 10 x 3 pixels, all black.
python3 - "$work/bar.bmp" <<'PY'
import struct, sys
row = b"\x00" * 30 + b"\x00" * 2
pixels = row * 3
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, 10, 3, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
PY
printf 'SIZE 20 mm,10 mm\r\nCLS\r\nBAR 0,0,40,40\r\nPRINT 1\r\n' >"$work/tag.prn"

# Hornbeam prints at 300 dpi and stores an image as its record.
mkdir "$work/printed"
hornbeam=$(start_tcp_sim Hornbeam --print-dir "$work/printed")
vornctl --port "$hornbeam" print-test --text 'Hello' >/dev/null
vornctl --port "$hornbeam" download image "$work/bar.bmp" >/dev/null
vornctl --port "$hornbeam" files print bitmaps bar.GRF
vornctl --port "$hornbeam" download template "$work/tag.prn" --language tspl >/dev/null
vornctl --port "$hornbeam" files print labels tag.tspl.prn
vornctl --port "$hornbeam" print-test --language ZPL --text 'Hello' >/dev/null
# 30 x 30 mm at 12 dots a millimetre; the image on the 1248-dot head, its
# record 8 rows high; the template's 20 x 10 mm.
expect_png "$work/printed/job-0001-Hornbeam-300dpi.png" "360 360"
expect_png "$work/printed/job-0002-Hornbeam-300dpi.png" "1248 8"
expect_png "$work/printed/job-0003-Hornbeam-300dpi.png" "240 120"
# ZPL's label without ^PW is 4 inches wide.
expect_png "$work/printed/job-0004-Hornbeam-300dpi.png" "1200 154"
grep -q "^printed $work/printed/job-0002-Hornbeam-300dpi.png\$" "$work"/sim-*.out ||
  fail "no line names the image's file: $(cat "$work"/sim-*.out)"

# Hawthorn takes the image as a ZPL graphic and prints it from its storage.
mkdir "$work/hawthorn"
hawthorn=$(start_tcp_sim Hawthorn --print-dir "$work/hawthorn")
vornctl --port "$hawthorn" download image "$work/bar.bmp" --model Hawthorn >/dev/null
vornctl --port "$hawthorn" files print bitmaps bar.GRF
vornctl --port "$hawthorn" files print bitmaps LOGO.GRF
expect_png "$work/hawthorn/job-0001-Hawthorn-203dpi.png" "832 8"
# The image the printer left the factory with has no content to draw.
for _ in $(seq 100); do
  grep -q "^not printed job-0002-Hawthorn-203dpi.png: the printer keeps no content of LOGO.GRF" "$work"/sim-*.out &&
    break
  sleep 0.05
done
grep -q "^not printed job-0002-Hawthorn-203dpi.png: the printer keeps no content of LOGO.GRF" "$work"/sim-*.out ||
  fail "the unprintable file is not reported: $(cat "$work"/sim-*.out)"
[ ! -e "$work/hawthorn/job-0002-Hawthorn-203dpi.png" ] || fail "LOGO.GRF drawn from nothing"

# Two printers of one process, one folder: each name starts with its printer.
mkdir "$work/many"
"$build/vorn-printer-sim" --listen 127.0.0.1:0 --count 2 --model Laurel --print-dir "$work/many" \
  --exit-after-idle 30 >"$work/many.out" 2>&1 &
echo $! >"$work/many.pid"
for _ in $(seq 100); do
  [ "$(wc -l <"$work/many.out")" -ge 2 ] && break
  sleep 0.05
done
for n in 1 2; do
  port=$(sed -n "${n}s/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p" "$work/many.out")
  [ -n "$port" ] || fail "printer $n: $(cat "$work/many.out")"
  vornctl --port "NET,127.0.0.1:$port" print-test --language CPCL --text "printer $n" >/dev/null
done
expect_png "$work/many/printer-1-job-0001-Laurel-203dpi.png" "576 80"
expect_png "$work/many/printer-2-job-0001-Laurel-203dpi.png" "576 80"

"$build/vorn-printer-sim" --help | grep -q -- '--print-dir DIR' || fail "--help does not name --print-dir"
echo "sim_print_dir: ok"
