#!/usr/bin/env bash
# Builds the program and starts it in the office folder
# ($VESTORIA_OFFICE, by default ./office beside the sources). A new office is
# made only where the folder does not exist yet: its data file and
# administrator (user 1), the password asked in the terminal or taken from
# the environment variable VESTORIA_ADMIN_PASSWORD for unattended runs. A
# folder that exists without its data file (a network folder that is not
# mounted, a data file moved away) is reported and nothing is started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh" --target vestoria newoffice demodata vsql
office=${VESTORIA_OFFICE:-$root/office}
if [ ! -e "$office" ]; then
  if [ -z "${VESTORIA_ADMIN_PASSWORD:-}" ]; then
    echo "Nová kancelária v $office: zvoľte heslo správcu (užívateľ 1)." >&2
  fi
  "$root/build/tools/newoffice" "$office"
elif [ ! -f "$office/Vestoria.db" ]; then
  {
    echo "Priečinok kancelárie $office existuje, ale chýba v ňom súbor s údajmi $office/Vestoria.db."
    echo "Ak je kancelária na sieťovom priečinku, pripojte ho a spustite program znova."
    echo "Novú kanceláriu založte v priečinku, ktorý ešte neexistuje (premenná VESTORIA_OFFICE)."
  } >&2
  exit 1
fi
cd "$office"
exec "$root/build/app/vestoria" "$@"
