#!/usr/bin/env bash
# Every program answers --version, --help and --man (its manual page, the
# help text as it stands) and exits 0.
set -euo pipefail
build=$1
programs=(vornctl vorn-printer-sim)
# A build without the windows has no desktop program.
[ "${VORN_BUILD_UI:-ON}" = "OFF" ] || programs+=(vorn-utility)
for program in "${programs[@]}"; do
  version=$("$build/$program" --version)
  [[ "$version" == "$program "[0-9]* ]] || { echo "$program --version printed '$version'"; exit 1; }
  "$build/$program" --help | grep -q "Usage: $program" || { echo "$program --help shows no usage"; exit 1; }
  # The manual page holds the help text as it stands, and the build wrote it.
  page=$("$build/$program" --man)
  [[ "$page" == ".TH $program 1 "* ]] || { echo "$program --man has no title line"; exit 1; }
  help_in_page=$(sed -n '/^\.nf$/,/^\.fi$/p' <<<"$page" | sed '1d;$d' | sed 's/\\e/\\/g; s/^\\&//')
  [ "$help_in_page" = "$("$build/$program" --help)" ] || { echo "$program's manual page differs from its help"; exit 1; }
  [ "$(cat "$build/man/$program.1")" = "$page" ] || { echo "the build wrote no current man/$program.1"; exit 1; }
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
echo "programs answer --version, --help and --man"
