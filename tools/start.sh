#!/usr/bin/env bash
# Builds the program and starts it in the office folder
# ($VESTORIA_OFFICE, by default ./office beside the sources). On the first
# start the folder is made with its data file and administrator (user 1):
# the password is asked in the terminal, or taken from the environment
# variable VESTORIA_ADMIN_PASSWORD for unattended runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh" --target vestoria newoffice
office=${VESTORIA_OFFICE:-$root/office}
if [ ! -f "$office/Vestoria.db" ]; then
  if [ -z "${VESTORIA_ADMIN_PASSWORD:-}" ]; then
    echo "Nová kancelária v $office: zvoľte heslo správcu (užívateľ 1)." >&2
  fi
  "$root/build/tools/newoffice" "$office"
fi
cd "$office"
exec "$root/build/app/vestoria" "$@"
