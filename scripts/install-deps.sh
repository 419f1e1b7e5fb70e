#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the application need.
# Idempotent: packages already present are skipped, and the package lists are
# refreshed once, only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libqt6svg6
  libusb-1.0-0-dev libserialport-dev
  libpng-dev libjpeg62-turbo-dev libgif-dev zlib1g-dev
  libfreetype-dev fonts-dejavu-core
  libzint-dev libzbar-dev zbar-tools
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth fonts-wqy-microhei
  file desktop-file-utils bash-completion
  umockdev libumockdev-dev
  cups
  ansible-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "Installing missing packages: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
