#!/usr/bin/env bash
# Installs the Debian packages Vestoria needs to build, run and test, and
# the Slovak locale the tests also run under. Idempotent: quiet and quick
# when everything is present.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config zlib1g-dev lld
  qt6-base-dev libqt6sql6-sqlite qt6-serialport-dev qt6-translations-l10n libgl-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libxlsxwriter-dev libsodium-dev
  libgmime-3.0-dev libetpan-dev libcurl4-gnutls-dev qtkeychain-qt6-dev dovecot-imapd
  libical-dev libzip-dev libpugixml-dev
  poppler-utils socat xvfb xauth imagemagick sqlite3 bindfs locales
  # Window placement is also checked under a window manager on its own X server.
  openbox
  # The tests' prints are checked under the fonts an office machine commonly has.
  fonts-dejavu-core fonts-liberation2 fonts-noto-core fonts-urw-base35
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
has_locale() { locale -a 2>/dev/null | grep -x 'sk_SK.utf8' >/dev/null; }
[ ${#missing[@]} -eq 0 ] && has_locale && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "Missing: ${missing[*]}$(has_locale || echo " locale sk_SK.UTF-8"); run this script as root." >&2; exit 1
  fi
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
has_locale || $SUDO localedef -i sk_SK -f UTF-8 sk_SK.UTF-8
