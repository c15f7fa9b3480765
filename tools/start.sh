#!/usr/bin/env bash
# Builds the program and starts it in the office folder
# ($VESTORIA_OFFICE, by default ./office beside the sources).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh" vestoria
office=${VESTORIA_OFFICE:-$root/office}
mkdir -p "$office"
cd "$office"
exec "$root/build/app/vestoria" "$@"
