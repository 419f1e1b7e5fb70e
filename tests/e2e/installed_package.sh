#!/usr/bin/env bash
# The installed programs: the Debian package CPack builds (with the windows)
# or the `cmake --install` tree (without them), unpacked into a scratch root
# whose program folders are read-only. The programs find their data files
# there, keep what they write in the per-user folder (the printer list starts
# from the shipped one), and leave the installed files exactly as they were.
set -euo pipefail
source "$(dirname "$0")/sim_session.bash"
stage="$work/stage"
trap 'chmod -R u+w "$stage" 2>/dev/null || true; cleanup' EXIT
export HOME="$work/home" VORN_SYSROOT="$work/sysroot" QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME XDG_STATE_HOME
mkdir -p "$HOME"

# expect_lines TEXT LINE...: every LINE is a line of TEXT.
expect_lines() {
  local text=$1 line
  shift
  for line in "$@"; do
    grep -qxF -- "$line" <<<"$text" || fail "missing '$line' in: $text"
  done
}

with_windows=false
[[ ${VORN_BUILD_UI:-} == ON ]] && with_windows=true

if $with_windows; then
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(tail -n 20 "$work/cpack.log")"
  deb=$(echo "$work"/package/vorn-label-utility_*.deb)
  [[ -f $deb ]] || fail "no package in $work/package"

  info=$(dpkg-deb --info "$deb")
  grep -q '^ Package: vorn-label-utility$' <<<"$info" || fail "package name: $info"
  depends=$(sed -n 's/^ Depends: //p' <<<"$info")
  for dependency in libqt6widgets6 libusb-1.0-0 libserialport0 libpng16-16 libgif7 libfreetype6 fonts-wqy-microhei fonts-dejavu-core; do
    [[ ", $depends," == *", $dependency"[\ ,]* ]] || fail "Depends lacks $dependency: $depends"
  done

  contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
  expect_lines "$contents" \
    ./usr/bin/vorn-utility ./usr/bin/vornctl ./usr/bin/vorn-printer-sim \
    ./usr/share/vorn-utility/files/UtilityForLabelLanguage.ini \
    ./usr/share/vorn-utility/files/PrinterTypeList_Label.ini \
    ./usr/share/vorn-utility/files/icon.svg \
    ./usr/lib/udev/rules.d/60-vorn-printers.rules \
    ./usr/share/applications/vorn-utility.desktop \
    ./usr/share/icons/hicolor/scalable/apps/vorn-utility.svg \
    ./usr/share/man/man1/vorn-utility.1.gz ./usr/share/man/man1/vornctl.1.gz \
    ./usr/share/man/man1/vorn-printer-sim.1.gz \
    ./usr/share/bash-completion/completions/vornctl \
    ./usr/share/ansible/collections/ansible_collections/vorn/labelprinters/galaxy.yml \
    ./usr/share/ansible/collections/ansible_collections/vorn/labelprinters/plugins/modules/printer_params.py
  dpkg -x "$deb" "$stage"
  desktop-file-validate "$stage/usr/share/applications/vorn-utility.desktop" ||
    fail "the .desktop file does not pass desktop-file-validate"
  zcat "$stage/usr/share/man/man1/vornctl.1.gz" | grep -q '^\.TH vornctl 1 ' || fail "vornctl.1.gz is no manual page"
else
  cmake --install "$build" --prefix "$stage/usr" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(tail -n 20 "$work/install.log")"
fi

bin="$stage/usr/bin"
data="$stage/usr/share/vorn-utility"
[[ ! -e $bin/files ]] || fail "data files beside the installed programs"

# An edition may ship a printer list; it names a virtual printer started from
# the installed program.
port=$(build="$bin" start_tcp_sim Hawthorn)
printf 'Hawthorn|NET|%s|line 1|0\r\n' "$port" >"$data/files/PrinterList.txt"

chmod -R a-w "$stage/usr"
snapshot() { (cd "$stage" && find . -printf '%p %y %s %m\n' | sort && find . -type f -exec md5sum {} + | sort); }
before=$(snapshot)

[[ $("$bin/vornctl" --version) == "vornctl "* ]] || fail "vornctl --version"
"$bin/vornctl" models | grep -q '^Hawthorn ' || fail "the installed vornctl does not find its data files"

own_list="$LOCALAPPDATA/VornUtility/PrinterList.txt"
if $with_windows; then
  "$bin/vorn-utility" --quit-when-shown || fail "vorn-utility --quit-when-shown"
  cmp -s "$own_list" "$data/files/PrinterList.txt" || fail "the first run did not start from the shipped printer list"
  [[ -d $LOCALAPPDATA/VornUtility/PgmOrCdr ]] || fail "no USB check record folder in the per-user folder"
  "$bin/vorn-utility" --demo --quit-when-shown || fail "vorn-utility --demo --quit-when-shown"
else
  mkdir -p "$(dirname "$own_list")"
  cp "$data/files/PrinterList.txt" "$own_list"
fi

# vornctl takes the model from the user's printer list.
printf 'Hawthorn|NET|%s|line 1|0\r\n' "$port" >"$own_list"
info=$("$bin/vornctl" --port "$port" info) || fail "vornctl info: $info"
grep -q '^firmware: ' <<<"$info" || fail "vornctl info printed: $info"

# Ansible finds the collection where the package put it.
PYTHONDONTWRITEBYTECODE=1 ANSIBLE_HOME="$work/ansible" ANSIBLE_COLLECTIONS_PATH="$stage/usr/share/ansible/collections" \
  /usr/bin/ansible-doc vorn.labelprinters.printer_params >"$work/doc" 2>&1 ||
  fail "ansible-doc of the installed collection: $(cat "$work/doc")"
grep -q '^> VORN.LABELPRINTERS.PRINTER_PARAMS' "$work/doc" || fail "ansible-doc showed: $(head -3 "$work/doc")"

[[ "$(snapshot)" == "$before" ]] || fail "the installed files changed: $(diff <(echo "$before") <(snapshot) | head)"
echo "installed package: ok"
