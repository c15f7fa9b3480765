#!/usr/bin/env bash
# Installs the Debian packages Vestoria needs to build and run, and what only
# its tests and benchmarks need besides (tools/test-needs.sh): their tools,
# more fonts, a window manager and the Slovak locale. Idempotent: quiet and
# quick when everything is present. As root or through sudo it installs what
# is missing. Without them it names all that is missing at once, with the
# command that installs it, so that one request to whoever has root covers
# it; what is missing for the program stops the script, what is missing for
# the tests alone does not.
set -euo pipefail
source "$(dirname "$0")/test-needs.sh"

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
mapfile -t TEST_PACKAGES < <(test_need_packages "${PACKAGES[@]}")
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

# Without root nothing can be installed: all that is missing is named at once,
# so that one request to whoever has root covers it.
if [ $root = no ]; then
  packages=("${missing[@]}" "${test_missing[@]}")
  has_locale && [ ${#packages[@]} -eq 0 ] && exit 0
  {
    [ ${#missing[@]} -eq 0 ] || echo "Missing, and needed to build and run Vestoria: ${missing[*]}."
    [ ${#test_missing[@]} -eq 0 ] || echo "Missing, and needed only by the tests and benchmarks: ${test_missing[*]}."
    has_locale || echo "Missing, and needed only by the tests and benchmarks: the locale sk_SK.UTF-8."
    [ ${#packages[@]} -eq 0 ] || echo "To install, as root: apt-get install ${packages[*]}"
    has_locale || echo "To make the locale, as root: enable the line \"$LOCALE\" in /etc/locale.gen and run locale-gen."
    if [ ${#missing[@]} -gt 0 ]; then
      echo "Or run this script as root or through sudo."
      exit 1
    fi
    echo "Vestoria builds and runs without them: going on."
  } >&2
  exit 0
fi

if [ ${#missing[@]} -gt 0 ] && ! apt_install "${missing[@]}"; then
  echo "Needed to build and run Vestoria and could not be installed: ${missing[*]}." >&2
  exit 1
fi
if [ ${#test_missing[@]} -gt 0 ] && ! apt_install "${test_missing[@]}"; then
  tests_go_without "${test_missing[*]}" "They could not be installed."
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
if { ! has_locale || ! kept_locale; } && ! make_locale && ! has_locale; then
  tests_go_without "the locale sk_SK.UTF-8" "It could not be made."
fi
