#!/usr/bin/env bash
# Installs the Debian packages Vestoria needs to build, run and test.
# Idempotent: quiet and quick when everything is present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config zlib1g-dev lld
  qt6-base-dev libqt6sql6-sqlite qt6-serialport-dev qt6-translations-l10n libgl-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libxlsxwriter-dev libsodium-dev
  libgmime-3.0-dev libetpan-dev libcurl4-gnutls-dev qtkeychain-qt6-dev dovecot-imapd
  libical-dev libzip-dev libpugixml-dev
  poppler-utils socat xvfb xauth imagemagick fonts-dejavu-core sqlite3 bindfs
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "Missing packages: ${missing[*]}; run this script as root." >&2; exit 1
  fi
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
