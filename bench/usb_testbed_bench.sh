#!/usr/bin/env bash
# Times the USB path against the emulated printer of the USB test bed:
#  - a 1 MB font download in fast mode over the full-speed device (KB/s; the
#    emulation's own cost is the limit here, a real full-speed link moves
#    about 1 MB/s);
#  - how long a pulled cable takes to be reported: the whole command, from
#    start to its error, with the cable pulled on the first bytes sent, beside
#    the same command's start to end on a healthy printer.
# Usage: usb_testbed_bench.sh BUILD_FOLDER [RUNS]
set -euo pipefail
build=$1
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LOCALAPPDATA="$work/local/"
mkdir -p "$LOCALAPPDATA"
head -c 1048576 /dev/urandom >"$work/font.ttf"

for run in $(seq "$runs"); do
  ms=$("$build/vorn-usb-testbed" --model Hawthorn -- bash -c '
    start=$(date +%s%3N)
    "$0" --port USB download font "$1" --fast >/dev/null || exit 1
    echo $(( $(date +%s%3N) - start ))' "$build/vornctl" "$work/font.ttf")
  echo "font download, 1 MB, fast, full speed: run $run: $ms ms, $((1024 * 1000 / ms)) KB/s"
done

for run in $(seq "$runs"); do
  healthy=$("$build/vorn-usb-testbed" --model Hawthorn -- bash -c '
    start=$(date +%s%3N); "$0" --port USB version >/dev/null; echo $(( $(date +%s%3N) - start ))' "$build/vornctl")
  pulled=$("$build/vorn-usb-testbed" --model Hawthorn --fault pull-after=1 -- bash -c '
    start=$(date +%s%3N); "$0" --port USB version >/dev/null 2>&1; echo $(( $(date +%s%3N) - start ))' "$build/vornctl")
  echo "pulled cable: run $run: reported after $pulled ms (a healthy version read: $healthy ms)"
done
