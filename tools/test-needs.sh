# shellcheck shell=bash
# What only the tests and benchmarks need, read by tools/setup.sh (which
# installs these packages) and .ci/run (which stops where something a test
# looks for is not found: that test would skip, and a skip passes). One row
# each: the Debian package | what a test looks for, and skips without: a
# command on the PATH, an absolute path, or "locale <name as locale -a
# lists it>"; "-" for nothing | what needs it.
TEST_NEEDS=(
  "dovecot-imapd|/usr/lib/dovecot/imap|the IMAP mail store test, as the mail server"
  "bindfs|bindfs|the row lock test on a FUSE folder, as a network folder is mounted"
  "socat|-|a modem played on a pseudo-terminal pair by hand"
  "xvfb|Xvfb|the call windows tried under a window manager, as their X server"
  "xauth|-|xvfb-run, for pictures of a real X11 window"
  "openbox|openbox|the call windows tried under a window manager"
  "imagemagick|-|pictures of a real X11 window"
  "poppler-utils|pdftotext|the print tests that read the printed text back"
  "poppler-utils|pdfinfo|the test of an invoice print's page set-up"
  "sqlite3|sqlite3|the test of the data file's own command line"
  "libbenchmark-dev|-|the benchmarks"
  # Prints are checked under the fonts an office machine commonly has, and
  # CI runs the look tests again under DejaVu alone and with URW base-35.
  "fonts-dejavu-core|/usr/share/fonts/truetype/dejavu|the look tests' passes under DejaVu"
  "fonts-liberation2|-|the look tests, under the fonts an office machine has"
  "fonts-noto-core|-|the look tests, under the fonts an office machine has"
  "fonts-urw-base35|/usr/share/fonts/opentype/urw-base35|the look tests' pass under URW base-35"
  "fonts-urw-base35|/usr/share/fonts/type1/urw-base35|the look tests' pass under URW base-35"
  # tools/setup.sh makes the locale with locale-gen.
  "locales|locale sk_SK.utf8|every test's pass under the Slovak locale"
)

# The packages of TEST_NEEDS, one a line, each once and in order, but those given.
test_need_packages() {
  local -A seen=()
  local package row
  for package in "$@"; do seen[$package]=1; done
  for row in "${TEST_NEEDS[@]}"; do
    package=${row%%|*}
    [ -n "${seen[$package]:-}" ] && continue
    seen[$package]=1
    echo "$package"
  done
}

# What a test looks for and is not found, one a line: "what (package): what needs it".
absent_test_needs() {
  local row package what why
  for row in "${TEST_NEEDS[@]}"; do
    IFS='|' read -r package what why <<<"$row"
    case $what in
      -) continue ;;
      /*) [ -e "$what" ] && continue ;;
      "locale "*) locale -a 2>/dev/null | grep -Fx "${what#locale }" >/dev/null && continue ;;
      *) command -v "$what" >/dev/null 2>&1 && continue ;;
    esac
    echo "$what ($package): $why"
  done
}
