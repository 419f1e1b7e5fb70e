#!/usr/bin/env bash
# vornctl on many printers at once: the parameters of eight virtual printers
# set from one file, while a ninth that never answers fails alone; each line
# carries its printer's port, and the table at the end names every result.
# A bad ports file or a port named twice starts nothing. One virtual printer
# process serves four printers.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

ports=()
for i in $(seq 8); do
  ports+=("$(start_tcp_sim Hornbeam --journal "$work/journal-$i")")
done
silent=$(start_tcp_sim Hornbeam --fault no-answer)

"$build/vornctl" --port "${ports[0]}" params read --model Hornbeam --out "$work/read.ini"
sed 's/^cmbDensity=2\(\r\?\)$/cmbDensity=4\1/' "$work/read.ini" >"$work/line.ini"
grep -q '^cmbDensity=4' "$work/line.ini" || fail "the density setting was not found: $(cat "$work/read.ini")"

{
  echo "# the line's printers"
  printf '%s\n' "${ports[@]}"
  echo
  echo "Hornbeam|NET|$silent|the silent one|0"
} >"$work/ports"
expect_status 1 --ports-file "$work/ports" params write "$work/line.ini" --model Hornbeam

for i in $(seq 8); do
  port=${ports[$((i - 1))]}
  grep -q "^$port  *Hornbeam  *ok " "$work/out" || fail "$port has no ok row: $(cat "$work/out")"
  grep -q "^$port: " "$work/err" "$work/out" || fail "no line of $port carries its port"
  grep -q 'ZZZCW' "$work/journal-$i" || fail "$port got no parameter block"
  "$build/vornctl" --port "$port" params read --model Hornbeam | tr -d '\r' | grep -qx 'cmbDensity=4' ||
    fail "$port does not print at density 4"
done
grep -q "^$silent  *Hornbeam  *failed (exit [12]) " "$work/out" || fail "the silent printer's row: $(cat "$work/out")"
grep -q '^9 printers: 8 succeeded, 1 failed$' "$work/out" || fail "summary: $(cat "$work/out")"
grep -q "^vornctl: $silent failed (exit [12])$" "$work/err" || fail "the failure is not named: $(cat "$work/err")"

# Every printer answers: exit 0.
expect_status 0 --port "${ports[0]}" --port "${ports[1]}" --jobs 1 status
grep -q '^2 printers: 2 succeeded, 0 failed$' "$work/out" || fail "two printers: $(cat "$work/out")"

printf '%s\n' "${ports[0]}" 'NET,' >"$work/bad-ports"
expect_status 2 --ports-file "$work/bad-ports" status
grep -q "line 2: 'NET,' is not a port string" "$work/err" || fail "bad line: $(cat "$work/err")"
expect_status 2 --port "${ports[0]}" --port "${ports[0]}" status
grep -q 'named twice' "$work/err" || fail "a port named twice: $(cat "$work/err")"

# One virtual printer process serving four printers, each with its journal.
"$build/vorn-printer-sim" --listen 127.0.0.1:0 --count 4 --model Hornbeam --journal "$work/many" \
  --exit-after-idle 30 >"$work/many.out" 2>&1 &
echo $! >"$work/many.pid"
for _ in $(seq 100); do
  [ "$(grep -c '^listening on' "$work/many.out")" -eq 4 ] && break
  sleep 0.05
done
sed -n 's/^listening on /NET,/p' "$work/many.out" >"$work/many-ports"
[ "$(wc -l <"$work/many-ports")" -eq 4 ] || fail "the process announced: $(cat "$work/many.out")"
expect_status 0 --ports-file "$work/many-ports" status
grep -q '^4 printers: 4 succeeded, 0 failed$' "$work/out" || fail "four printers of one process: $(cat "$work/out")"
for i in 1 2 3 4; do
  grep -q 'printer_status' "$work/many.$i" || fail "printer $i journaled no status question"
done

echo "vornctl set eight printers at once and named the one that failed"
