#!/usr/bin/env bash
# vorn-utility --demo starts with its virtual printers, shows the main window,
# and leaves neither its scratch folder behind nor anything in the user's
# per-user folder or in the program's own printer list.
set -euo pipefail
build=$1
[ "${VORN_BUILD_UI:-ON}" = "OFF" ] && { echo "no desktop program in this build"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp" "$work/data"
list="$build/files/PrinterList.txt"
before=$(cat "$list" 2>/dev/null || echo "(none)")
status=0
TMPDIR="$work/tmp" XDG_DATA_HOME="$work/data" LOCALAPPDATA= VORN_SYSROOT="$work/root" QT_QPA_PLATFORM=offscreen \
  "$build/vorn-utility" --demo --screenshot "$work/main.png" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || { echo "vorn-utility --demo exited $status: $(cat "$work/err")"; exit 1; }
[ -s "$work/main.png" ] || { echo "no picture of the main window"; exit 1; }
leftover=$(find "$work/tmp" -mindepth 1 -maxdepth 1 -name 'vorn-demo-*')
[ -z "$leftover" ] || { echo "scratch folder left behind: $leftover"; exit 1; }
[ -z "$(find "$work/data" -mindepth 1)" ] || { echo "demo mode wrote per-user files: $(find "$work/data")"; exit 1; }
after=$(cat "$list" 2>/dev/null || echo "(none)")
[ "$before" = "$after" ] || { echo "demo mode changed $list"; exit 1; }
echo "demo mode started and cleaned up after itself"
