#!/usr/bin/env bash
# vornctl image convert, no printer involved: a 10 x 3 BMP (a black bar over
# its left half, white elsewhere) becomes the one-bit bitmap a printer would
# get, at the chosen scale; a file of another kind or a damaged one is
# refused with its reason and writes nothing.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

vornctl() { "$build/vornctl" "$@"; }

# A 24-bit BMP, 10 x 3 pixels, bottom-up rows of 30 bytes padded to 32.
{
  printf 'BM'
  printf '\x96\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00'
  printf '\x28\x00\x00\x00\x0a\x00\x00\x00\x03\x00\x00\x00\x01\x00\x18\x00'
  printf '\x00\x00\x00\x00\x60\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  for _ in 1 2 3; do
    for x in 0 1 2 3 4 5 6 7 8 9; do
      if [ "$x" -lt 5 ]; then printf '\x00\x00\x00'; else printf '\xff\xff\xff'; fi
    done
    printf '\x00\x00'
  done
} >"$work/bar.bmp"

vornctl image convert "$work/bar.bmp" --out "$work/bar1.bmp" >"$work/out"
[ "$(cat "$work/out")" = "10 x 3 dots, 20 bytes of image record" ] || fail "scale 1: $(cat "$work/out")"
[ "$(head -c 2 "$work/bar1.bmp")" = "BM" ] || fail "no bitmap written"

# 10 x 1.5 = 15 dots, 3 x 1.5 = 4.5, halves to even: 4 rows.
vornctl image convert "$work/bar.bmp" --out "$work/bar15.bmp" --scale 1.5 >"$work/out"
[ "$(cat "$work/out")" = "15 x 4 dots, 20 bytes of image record" ] || fail "scale 1.5: $(cat "$work/out")"

printf 'not an image' >"$work/bad.png"
expect_status 1 image convert "$work/bad.png" --out "$work/bad.bmp"
grep -q 'bad.png' "$work/err" || fail "the damaged file is not named: $(cat "$work/err")"
[ ! -e "$work/bad.bmp" ] || fail "a bitmap was written for a damaged file"

printf 'x' >"$work/picture.tif"
expect_status 1 image convert "$work/picture.tif" --out "$work/tif.bmp"
grep -q 'not a .bmp' "$work/err" || fail "the kind is not named: $(cat "$work/err")"

expect_status 2 image convert "$work/bar.bmp" --out "$work/x.bmp" --scale 4
expect_status 2 image convert "$work/bar.bmp"

echo "vornctl image convert wrote the bitmaps and refused what it cannot convert"
