#!/usr/bin/env bash
# Installs the Debian packages Vestoria needs to build and run, and what only
# its tests and benchmarks need besides: their tools, more fonts, a window
# manager and the Slovak locale. Idempotent: quiet
# and quick when everything is present. As root or through sudo it installs
# what is missing. Without them, what is missing for the program stops the
# script; what is missing for the tests alone is named and the run goes on.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build ccache pkg-config zlib1g-dev lld
  qt6-base-dev libqt6sql6-sqlite qt6-serialport-dev qt6-translations-l10n libgl-dev libsqlite3-dev
  # The build configures and compiles the tests with the program.
  libgtest-dev libgmock-dev googletest
  libxlsxwriter-dev libsodium-dev
  libgmime-3.0-dev libetpan-dev libcurl4-gnutls-dev qtkeychain-qt6-dev
  libical-dev libzip-dev libpugixml-dev
  # A font for the program's windows and prints.
  fonts-dejavu-core
)
# Only the tests and benchmarks: a mail server and a FUSE folder they run as
# peers, a pseudo-terminal pair, an X server of their own and pictures taken
# of it, prints read back, the data file looked into, the benchmarks' library;
# their prints are checked under the fonts an office machine commonly has,
# they run once more under the Slovak locale (made by locale-gen, from the
# locales package), and call windows are placed under a window manager.
TEST_PACKAGES=(
  dovecot-imapd bindfs socat xvfb xauth imagemagick poppler-utils sqlite3 libbenchmark-dev
  fonts-liberation2 fonts-noto-core fonts-urw-base35 locales openbox
)
LOCALE='sk_SK.UTF-8 UTF-8'

not_installed() {
  local p
  for p in "$@"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || echo "$p"
  done
}
mapfile -t missing < <(not_installed "${PACKAGES[@]}")
mapfile -t test_missing < <(not_installed "${TEST_PACKAGES[@]}")
has_locale() { locale -a 2>/dev/null | grep -x 'sk_SK.utf8' >/dev/null; }
# Enabled in /etc/locale.gen, the locale outlasts the next locale-gen.
kept_locale() { grep -Fx "$LOCALE" /etc/locale.gen >/dev/null 2>&1; }
if [ ${#missing[@]} -eq 0 ] && [ ${#test_missing[@]} -eq 0 ] && has_locale && kept_locale; then
  exit 0
fi

SUDO=()
root=yes
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=(sudo); else root=no; fi
fi
as_root() { "${SUDO[@]}" "$@"; }
apt_install() {
  echo "Installing: $*"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq && as_root apt-get install -y -qq --no-install-recommends "$@" >/dev/null
}
# What only the tests need and cannot be had is said, and the run goes on.
tests_go_without() {
  {
    echo "Missing, and needed only by the tests and benchmarks: $1."
    echo "$2"
    echo "Vestoria builds and runs without them: going on."
  } >&2
}

if [ ${#missing[@]} -gt 0 ]; then
  if [ $root = no ]; then
    {
      echo "Missing, and needed to build and run Vestoria: ${missing[*]}."
      echo "Install them as root (apt-get install ${missing[*]}), or run this script as root or through sudo."
    } >&2
    exit 1
  fi
  if ! apt_install "${missing[@]}"; then
    echo "Needed to build and run Vestoria and could not be installed: ${missing[*]}." >&2
    exit 1
  fi
fi

if [ ${#test_missing[@]} -gt 0 ]; then
  if [ $root = no ]; then
    tests_go_without "${test_missing[*]}" "To install, as root: apt-get install ${test_missing[*]}"
  elif ! apt_install "${test_missing[@]}"; then
    tests_go_without "${test_missing[*]}" "They could not be installed."
  fi
fi

# The locale is enabled in /etc/locale.gen and made by locale-gen, so that
# the next locale-gen keeps it (one made by a bare localedef is lost then).
make_locale() {
  as_root sed -i "s/^#[[:space:]]*\(${LOCALE//./\\.}\)[[:space:]]*$/\1/" /etc/locale.gen || return 1
  kept_locale || echo "$LOCALE" | as_root tee -a /etc/locale.gen >/dev/null || return 1
  has_locale && return 0
  echo "Making the locale sk_SK.UTF-8"
  as_root locale-gen --keep-existing >/dev/null && has_locale
}
if ! has_locale || ! kept_locale; then
  if [ $root = no ]; then
    has_locale || tests_go_without "the locale sk_SK.UTF-8" \
      "To make it, as root: enable the line \"$LOCALE\" in /etc/locale.gen and run locale-gen."
  elif ! make_locale && ! has_locale; then
    tests_go_without "the locale sk_SK.UTF-8" "It could not be made."
  fi
fi
