#!/usr/bin/env bash
# The virtual printer as a stand-in printer for label software: each job of a
# corpus written the way label software writes jobs (tests/e2e/label_corpus)
# goes through CUPS's socket backend, one connection a file; through a plain
# socket in random pieces, drawn from a seed it prints; and all files in one
# connection. Every label the job holds prints, equal to what vornctl render
# draws for the file; a job that cannot print is told on the output.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"

corpus=$(cd "$(dirname "$0")/label_corpus" && pwd)
backend=/usr/lib/cups/backend/socket
[ -x "$backend" ] || fail "$backend is missing: install the Debian package cups"
seed=${VORN_SEGMENT_SEED:-$((RANDOM * 32768 + RANDOM))}
echo "segment seed: $seed (VORN_SEGMENT_SEED=$seed repeats it)"

# Starts a virtual printer of model $1 printing into $work/$2; its output goes
# to $work/$2.out and its port to $work/$2.port.
start_printer() {
  mkdir "$work/$2"
  "$build/vorn-printer-sim" --listen 127.0.0.1:0 --model "$1" --print-dir "$work/$2" \
    --exit-after-idle 600 >"$work/$2.out" 2>&1 &
  echo $! >"$work/$2.pid"
  for _ in $(seq 100); do
    [ -s "$work/$2.out" ] && break
    sleep 0.05
  done
  local line
  line=$(head -n 1 "$work/$2.out")
  [[ "$line" =~ ^listening\ on\ 127\.0\.0\.1:([0-9]+)$ ]] || fail "first line was '$line'"
  echo "${BASH_REMATCH[1]}" >"$work/$2.port"
}

# The lines a printer told about its labels, in order.
told() { grep -E '^(printed|not printed) ' "$work/$1.out" || true; }

# Waits until printer $1 has told $2 lines about labels. The bound only keeps
# a printer that never tells from holding the run: a loaded machine may take
# long to draw, so it is far above the normal time and below the test's limit.
wait_told() {
  for _ in $(seq 4000); do
    [ "$(told "$1" | wc -l)" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "$1 told $(told "$1" | wc -l) of $2 labels: $(cat "$work/$1.out")"
}

language_of() {
  case "$1" in
    *.zpl) echo ZPL ;;
    *.tspl) echo TSPL ;;
    *.epl) echo EPL ;;
    *.cpcl) echo CPCL ;;
    *) fail "no language for $1" ;;
  esac
}

# Draws every corpus file at $1 dpi with vornctl render into $work/ref-$1 and
# lists the label files of each job, in order, in $work/ref-$1/NAME.labels.
render_corpus() {
  mkdir "$work/ref-$1"
  local file name
  for file in "$corpus"/*; do
    name=$(basename "$file")
    "$build/vornctl" render "$file" --language "$(language_of "$file")" --dpi "$1" \
      --out "$work/ref-$1/$name.png" >"$work/ref-$1/$name.render"
    grep -oE "^[^ ]+\.png: [0-9]+ x [0-9]+ dots, [0-9]+ cop" "$work/ref-$1/$name.render" | cut -d: -f1 \
      >"$work/ref-$1/$name.labels"
    [ -s "$work/ref-$1/$name.labels" ] || fail "vornctl render drew no label of $name"
  done
}

# Checks that printer $1, having told $2 lines before, tells one printed label
# for each label of the corpus files after $3 (at $4 dpi), each equal to
# vornctl render's.
expect_corpus_printed() {
  local printer=$1 before=$2 dpi=$4 file expected=0 index line ref
  index=$before
  shift 4
  for file in "$@"; do expected=$((expected + $(wc -l <"$work/ref-$dpi/$(basename "$file").labels"))); done
  wait_told "$printer" $((before + expected))
  for file in "$@"; do
    while read -r ref; do
      index=$((index + 1))
      line=$(told "$printer" | sed -n "${index}p")
      [[ "$line" == "printed "* ]] || fail "$(basename "$file") on $printer: $line"
      cmp -s "${line#printed }" "$ref" || fail "$(basename "$file") on $printer: ${line#printed } differs from $ref"
    done <"$work/ref-$dpi/$(basename "$file").labels"
  done
  [ "$(told "$printer" | wc -l)" -eq "$index" ] || fail "$printer printed more: $(told "$printer" | tail -n +$((index + 1)))"
}

# Sends each file after the first two arguments to printer port $1 on a
# connection of its own, in random pieces of 1 to 64 bytes (seeded with $2 and
# the file's place), and waits for the printer to close each connection.
send_in_pieces() {
  python3 - "$@" <<'PY'
import random, socket, sys, time
port, seed = int(sys.argv[1]), int(sys.argv[2])
for place, path in enumerate(sys.argv[3:]):
    data = open(path, "rb").read()
    pieces = random.Random(seed + place)
    with socket.create_connection(("127.0.0.1", port)) as connection:
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        at = 0
        while at < len(data):
            size = pieces.randint(1, 64)
            connection.sendall(data[at:at + size])
            at += size
            time.sleep(0.001)  # each piece its own segment
        connection.shutdown(socket.SHUT_WR)
        while connection.recv(4096):
            pass
PY
}

files=("$corpus"/*)
render_corpus 203
render_corpus 300

# CUPS's socket backend, one connection a file.
start_printer "Juniper Plus" cups
# A backend takes descriptor 3 as its back channel and 4 as its side channel,
# as the scheduler gives them; left closed, the job file it opens could land
# on 4 and be read as side-channel requests instead of being sent.
for file in "${files[@]}"; do
  DEVICE_URI="socket://127.0.0.1:$(cat "$work/cups.port")" "$backend" 1 tester "$(basename "$file")" 1 "" "$file" \
    3>/dev/null 4</dev/null >"$work/backend.out" 2>&1 || fail "the socket backend failed on $(basename "$file"): $(cat "$work/backend.out")"
done
expect_corpus_printed cups 0 x 203 "${files[@]}"

# A plain socket in random pieces, on a printer of another resolution.
start_printer Hornbeam pieces
send_in_pieces "$(cat "$work/pieces.port")" "$seed" "${files[@]}"
expect_corpus_printed pieces 0 x 300 "${files[@]}"

# Every file in one connection, in pieces, a line end after each.
for file in "${files[@]}"; do
  cat "$file"
  printf '\r\n'
done >"$work/all.prn"
before=$(told cups | wc -l)
send_in_pieces "$(cat "$work/cups.port")" "$seed" "$work/all.prn"
expect_corpus_printed cups "$before" x 203 "${files[@]}"

# What cannot print is told with the reason, through the backend too.
printf '^XA^FO10,10^GB100,100,5^FS\r\n' >"$work/cut.zpl"
before=$(told cups | wc -l)
DEVICE_URI="socket://127.0.0.1:$(cat "$work/cups.port")" "$backend" 1 tester cut 1 "" "$work/cut.zpl" 3>/dev/null 4</dev/null \
  >/dev/null 2>&1
wait_told cups $((before + 1))
told cups | tail -n 1 | grep -q '^not printed .*: the connection ended inside the job$' ||
  fail "the cut job: $(told cups | tail -n 1)"
printf 'SIZE 3000 mm,20 mm\nCLS\nPRINT 1\n' >"$work/large.tspl"
DEVICE_URI="socket://127.0.0.1:$(cat "$work/cups.port")" "$backend" 1 tester large 1 "" "$work/large.tspl" 3>/dev/null \
  4</dev/null >/dev/null 2>&1
wait_told cups $((before + 2))
told cups | tail -n 1 | grep -q '^not printed .*larger than a label may be' || fail "the large job: $(told cups | tail -n 1)"
echo "ok"
