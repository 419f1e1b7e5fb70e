#!/usr/bin/env bash
# Every program answers --version and --help and exits 0.
set -euo pipefail
build=$1
programs=(vornctl vorn-printer-sim)
# A build without the windows has no desktop program.
[ "${VORN_BUILD_UI:-ON}" = "OFF" ] || programs+=(vorn-utility)
for program in "${programs[@]}"; do
  version=$("$build/$program" --version)
  [[ "$version" == "$program "[0-9]* ]] || { echo "$program --version printed '$version'"; exit 1; }
  "$build/$program" --help | grep -q "Usage: $program" || { echo "$program --help shows no usage"; exit 1; }
done
# A usage error exits 2 and says what to do.
set +e
"$build/vornctl" frobnicate 2>/tmp/vornctl-usage.$$
status=$?
set -e
grep -q "unknown command 'frobnicate'" /tmp/vornctl-usage.$$ && rm -f /tmp/vornctl-usage.$$
[ "$status" -eq 2 ] || { echo "usage error exited $status"; exit 1; }
# The usage of one command, and the whole text through "help".
"$build/vornctl" help getkey | grep -q "read numbered key KEY" || { echo "vornctl help getkey shows no usage"; exit 1; }
[ "$("$build/vornctl" help)" = "$("$build/vornctl" --help)" ] || { echo "vornctl help differs from --help"; exit 1; }
set +e
"$build/vornctl" help frobnicate 2>/dev/null
status=$?
set -e
[ "$status" -eq 2 ] || { echo "help of an unknown command exited $status"; exit 1; }
echo "programs answer --version and --help"
