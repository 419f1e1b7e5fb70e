#!/usr/bin/env bash
# vornctl's file-manager downloads against virtual printers over loopback TCP:
# an image as its record (Hornbeam) and as a ZPL graphic (Hawthorn), a
# template and the auto template under their stored names, the width check
# before anything is sent, and the automatic label mode switched on.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

# A 24-bit BMP, WIDTH x 3 pixels, all black.
bmp() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
width, path = int(sys.argv[1]), sys.argv[2]
row = b"\x00" * (3 * width) + b"\x00" * ((4 - 3 * width % 4) % 4)
pixels = row * 3
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, 3, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(path, "wb").write(header + info + pixels)
PY
}

bmp 10 "$work/bar.bmp"
bmp 1300 "$work/wide.bmp"
printf '^XA^FO10,10^FDtag^FS^XZ' >"$work/tag.prn"
printf 'SIZE 40 mm,30 mm\r\nPRINT 1\r\n' >"$work/auto.prn"

hornbeam=$(start_tcp_sim Hornbeam --journal "$work/hornbeam.journal")

vornctl --port "$hornbeam" download image "$work/bar.bmp" >"$work/out"
grep -q '^stored E_bar.GRF (20 bytes, 1 frames)$' "$work/out" || fail "image: $(cat "$work/out")"
vornctl --port "$hornbeam" download image "$work/bar.bmp" --scale 2.0 --storage ram >"$work/out"
# 20 x 6 dots: 3 bytes a row, one group of 8 rows.
grep -q '^stored R_bar.GRF (28 bytes, 1 frames)$' "$work/out" || fail "scaled image: $(cat "$work/out")"
vornctl --port "$hornbeam" download template "$work/tag.prn" --language tspl >"$work/out"
grep -q '^stored E_tag.tspl.prn (23 bytes, 1 frames)$' "$work/out" || fail "template: $(cat "$work/out")"
vornctl --port "$hornbeam" download autoform "$work/auto.prn" >"$work/out"
grep -q '^stored E_auto.zpl.prn ' "$work/out" || fail "auto template: $(cat "$work/out")"
[ "$(vornctl --port "$hornbeam" files list bitmaps)" = "flash bar.GRF
ram bar.GRF" ] || fail "images listed as '$(vornctl --port "$hornbeam" files list bitmaps)'"
[ "$(vornctl --port "$hornbeam" files list labels)" = "flash tag.tspl.prn" ] || fail "templates not listed"

# Too wide for a 300 dpi printer (1248 dots): refused before any announcement.
expect_status 1 --port "$hornbeam" download image "$work/wide.bmp"
grep -q '1300 dots wide, but the printer prints at most 1248' "$work/err" || fail "wide image: $(cat "$work/err")"
# A name the printer cannot store, a damaged image: nothing is sent.
cp "$work/bar.bmp" "$work/my bar.bmp"
expect_status 1 --port "$hornbeam" download image "$work/my bar.bmp"
grep -q 'cannot store this name' "$work/err" || fail "blank in name: $(cat "$work/err")"
printf 'BMnot really' >"$work/broken.bmp"
expect_status 1 --port "$hornbeam" download image "$work/broken.bmp"
grep -q 'broken.bmp' "$work/err" || fail "damaged image not named: $(cat "$work/err")"
[ "$(grep -c 'download' "$work/hornbeam.journal")" -eq 4 ] || fail "a refused file was announced"

vornctl --port "$hornbeam" autoform on >/dev/null
[ "$(vornctl --port "$hornbeam" getval autoform_switch)" = "on" ] || fail "automatic label mode not on"

# Hawthorn takes an image as a ZPL graphic: 10 x 3 dots, 2 bytes a row.
hawthorn=$(start_tcp_sim Hawthorn --journal "$work/hawthorn.journal")
vornctl --port "$hawthorn" download image "$work/bar.bmp" --model Hawthorn >"$work/out"
grep -q '^stored bar.GRF as a ZPL graphic (10 x 3 dots)$' "$work/out" || fail "graphic: $(cat "$work/out")"
grep -q '~DGE:bar.GRF,6,2,FF C0 FF C0 FF C0 ' "$work/hawthorn.journal" || fail "graphic bytes not journaled"

# Usage errors exit 2.
expect_status 2 --port "$hornbeam" download image "$work/bar.bmp" --scale 4
expect_status 2 --port "$hornbeam" download template "$work/tag.prn" --language PCL
expect_status 2 --port "$hornbeam" download image "$work/bar.bmp" --language ZPL
expect_status 2 --port "$hornbeam" autoform maybe

echo "vornctl stored images, templates and the auto template and switched the mode"
