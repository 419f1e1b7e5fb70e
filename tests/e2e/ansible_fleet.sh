#!/usr/bin/env bash
# The collection vorn.labelprinters, run by Debian's ansible-playbook on this
# machine against four virtual printers on loopback ports (one inventory host
# each): check mode with --diff reports every change and writes nothing, the
# first run changes the settings, stores a font and an image and updates the
# firmware, the second changes nothing and writes nothing, and a printer that
# answers nothing fails its own host only, naming the step. Then every module
# shows its documentation and the offline sanity checks pass.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$build" && pwd)

export ANSIBLE_COLLECTIONS_PATH="$root/ansible"
export ANSIBLE_HOME="$work/ansible-home"
export ANSIBLE_LOCAL_TEMP="$work/ansible-tmp"
export ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=0 ANSIBLE_STDOUT_CALLBACK=default
export ANSIBLE_CONFIG="$work/none.cfg"
# The sixth fork would only wait; the four printers and the silent one run at once.
export ANSIBLE_FORKS=5

# Four Hawthorn printers (named values, images as ZPL graphics); their
# journals are fleet.journal.1 to .4 in the order of their "listening on" lines.
"$build/vorn-printer-sim" --listen 127.0.0.1:0 --count 4 --model Hawthorn --journal "$work/fleet.journal" \
  --exit-after-idle 300 >"$work/fleet.out" 2>&1 &
echo $! >"$work/fleet.pid"
for _ in $(seq 200); do
  [ "$(grep -c '^listening on' "$work/fleet.out" || true)" -eq 4 ] && break
  sleep 0.05
done
mapfile -t ports < <(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/fleet.out")
[ "${#ports[@]}" -eq 4 ] || fail "four printers did not start: $(cat "$work/fleet.out")"

# The files the playbook keeps on every printer.
head -c 3000 /dev/urandom >"$work/line.ttf"
python3 - "$work/logo.bmp" "$work/fw.pkg" <<'PY'
import os, struct, sys
width = 16
row = b"\x00" * (3 * width)
pixels = row * 8
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, width, 8, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + pixels)
# One section naming firmware 2.1.0.
open(sys.argv[2], "wb").write(struct.pack("<III32s32s", 1, 2000, 1, b"app.bin", b"V2.1.0") + os.urandom(2000))
PY

inventory() {
  echo "all:"
  echo "  vars:"
  echo "    ansible_connection: local"
  echo "    ansible_python_interpreter: /usr/bin/python3"
  echo "    vornctl_program: $build/vornctl"
  echo "  hosts:"
  local n=1
  for port in "${ports[@]}"; do
    echo "    printer$n: {printer_port: 'NET,127.0.0.1:$port'}"
    n=$((n + 1))
  done
  [ "${1:-}" = with-silent ] && echo "    silent: {printer_port: '$silent'}"
  return 0
}
inventory >"$work/fleet.yml"

cat >"$work/line.yml" <<PLAY
- name: Keep the line's printers alike
  hosts: all
  gather_facts: false
  module_defaults:
    group/vorn.labelprinters.printers:
      port: "{{ printer_port }}"
      vornctl: "{{ vornctl_program }}"
  tasks:
    - name: Settings
      vorn.labelprinters.printer_params:
        model: Hawthorn
        settings:
          cmbDensity: 12
    - name: Font
      vorn.labelprinters.printer_file:
        kind: font
        path: $work/line.ttf
    - name: Logo
      vorn.labelprinters.printer_file:
        kind: image
        path: $work/logo.bmp
        model: Hawthorn
    - name: Firmware
      vorn.labelprinters.printer_firmware:
        version: 2.1.0
        path: $work/fw.pkg
    - name: Test page
      vorn.labelprinters.printer_action:
        action: selftest
        model: Hawthorn
      when: false
    - name: Facts
      vorn.labelprinters.printer_info:
        model: Hawthorn
      register: facts
    - name: The printer holds what the play wants
      ansible.builtin.assert:
        that:
          - facts.printer.settings.cmbDensity == '12'
          - facts.printer.firmware == '2.1.0'
          - facts.printer.files | selectattr('name', 'equalto', 'line.ttf') | list | length == 1
          - facts.printer.files | selectattr('name', 'equalto', 'logo.GRF') | list | length == 1
      when: not ansible_check_mode
PLAY

# Runs the playbook; its output is left in "$work/play.out", its exit status in $play_status.
play() {
  set +e
  /usr/bin/ansible-playbook "$@" "$work/line.yml" >"$work/play.out" 2>&1
  play_status=$?
  set -e
}

# The recap's counter for a host: recap HOST changed.
recap() { sed -n "s/^$1 *: .*$2=\([0-9]*\).*/\1/p" "$work/play.out"; }

# The write commands in all four journals: settings, actions, announcements
# of files and firmware (a read sends only "getval" and binary questions).
writes() { cat "$work"/fleet.journal.* 2>/dev/null | grep -a -o -E 'setval|setkey|do "' | wc -l; }

# Check mode with --diff on the fresh printers: every change reported, nothing written.
play -i "$work/fleet.yml" --check --diff
[ "$play_status" -eq 0 ] || fail "check mode failed: $(cat "$work/play.out")"
for n in 1 2 3 4; do
  [ "$(recap printer$n changed)" = 4 ] || fail "check mode changed on printer$n: $(tail -8 "$work/play.out")"
done
[ "$(writes)" -eq 0 ] || fail "check mode wrote to a printer"
grep -q '^-cmbDensity=8$' "$work/play.out" || fail "the diff lacks the old value: $(cat "$work/play.out")"
grep -q '^+cmbDensity=12$' "$work/play.out" || fail "the diff lacks the new value: $(cat "$work/play.out")"

# The first run: the same four changes on every printer, and the facts agree.
play -i "$work/fleet.yml"
[ "$play_status" -eq 0 ] || fail "the first run failed: $(cat "$work/play.out")"
for n in 1 2 3 4; do
  [ "$(recap printer$n changed)" = 4 ] || fail "first run on printer$n: $(tail -8 "$work/play.out")"
done
for n in 1 2 3 4; do
  journal="$work/fleet.journal.$n"
  grep -a -q 'setval "density" "12"' "$journal" || fail "printer$n did not get the density"
  grep -a -q 'do "download" "fonts" "E_line.ttf"' "$journal" || fail "printer$n did not get the font"
  grep -a -q 'do "dfu"' "$journal" || fail "printer$n did not get the firmware"
done
[ "$("$build/vornctl" --port "NET,127.0.0.1:${ports[2]}" getval density)" = 12 ] || fail "the density was not kept"

# The second run changes nothing and writes nothing.
before=$(writes)
play -i "$work/fleet.yml"
[ "$play_status" -eq 0 ] || fail "the second run failed: $(cat "$work/play.out")"
for n in 1 2 3 4; do
  [ "$(recap printer$n changed)" = 0 ] || fail "the second run changed printer$n: $(cat "$work/play.out")"
done
[ "$(writes)" -eq "$before" ] || fail "the second run wrote to a printer"

# A printer that answers nothing fails its host at the first step; the others finish.
silent=$(start_tcp_sim Hawthorn --fault no-answer)
inventory with-silent >"$work/fleet-silent.yml"
play -i "$work/fleet-silent.yml"
[ "$play_status" -ne 0 ] || fail "a silent printer passed: $(cat "$work/play.out")"
[ "$(recap silent failed)" = 1 ] || fail "the silent printer's host did not fail: $(tail -8 "$work/play.out")"
grep -q '^fatal: \[silent\]: FAILED! .*"reaching the printer: vornctl: .*no valid answer' "$work/play.out" ||
  fail "the failure does not name the step: $(cat "$work/play.out")"
failed_in=$(awk '/^TASK \[/ { task = $1 " " $2 } /^fatal: \[silent\]/ { print task }' "$work/play.out")
[ "$failed_in" = "TASK [Settings]" ] || fail "the silent printer failed in another task: $(cat "$work/play.out")"
for n in 1 2 3 4; do
  [ "$(recap printer$n failed)" = 0 ] && [ "$(recap printer$n ok)" = 6 ] ||
    fail "printer$n did not finish beside the silent one: $(tail -8 "$work/play.out")"
done

# Every module's documentation, and the sanity checks that need no download.
for module in printer_info printer_params printer_file printer_fontlib printer_firmware printer_action; do
  /usr/bin/ansible-doc "vorn.labelprinters.$module" >"$work/doc" 2>&1 || fail "ansible-doc $module: $(cat "$work/doc")"
  grep -q "^> VORN.LABELPRINTERS.${module^^}" "$work/doc" || fail "ansible-doc $module shows: $(head -3 "$work/doc")"
  /usr/bin/ansible-doc --json "vorn.labelprinters.$module" | /usr/bin/python3 -c '
import json, sys, yaml
doc = json.load(sys.stdin)[sys.argv[1]]
assert doc["doc"]["short_description"] and doc["doc"]["options"]["port"]["required"]
assert isinstance(yaml.safe_load(doc["examples"]), list)
assert isinstance(doc["return"], dict)
' "vorn.labelprinters.$module" || fail "the documentation of $module does not read"
done
(cd "$root/ansible/ansible_collections/vorn/labelprinters" &&
  /usr/bin/ansible-galaxy collection build --output-path "$work/galaxy" >"$work/galaxy.out" 2>&1) ||
  fail "ansible-galaxy collection build: $(cat "$work/galaxy.out")"
built=$(tar -tzf "$work/galaxy/vorn-labelprinters-1.0.0.tar.gz")
grep -qx plugins/modules/printer_params.py <<<"$built" || fail "the built collection lacks its modules: $built"
mkdir -p "$work/sanity/ansible_collections/vorn"
cp -r "$root/ansible/ansible_collections/vorn/labelprinters" "$work/sanity/ansible_collections/vorn/"
(
  cd "$work/sanity/ansible_collections/vorn/labelprinters"
  tests=()
  for test in compile future-import-boilerplate metaclass-boilerplate shebang line-endings no-smart-quotes \
    empty-init symlinks use-argspec-type-path no-assert no-illegal-filenames replace-urlopen use-compat-six \
    no-get-exception no-main-display no-basestring no-dict-iteritems; do
    tests+=(--test "$test")
  done
  HOME="$work/ansible-home" /usr/bin/ansible-test sanity --local --python 3.11 "${tests[@]}" >"$work/sanity.out" 2>&1
) || fail "ansible-test sanity: $(cat "$work/sanity.out")"

echo "the collection kept four virtual printers alike and failed only the silent one"
