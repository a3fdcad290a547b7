#!/usr/bin/env bash
# Plays levels FROM..TO headless with the autopilot, one run per level started with
# --level, and writes a report of what happened in each (from the game's --analytics
# lines): a table per level and plots of the difficulty curve. Exits non-zero when a level
# cannot be won or its groom is never happy.
#
#   scripts/level-report.sh FROM TO [OUT_DIR]     (OUT_DIR defaults to docs/)
#
# Set LEVEL_REPORT_PLOTS=0 to skip the plots (and the plotting library).
set -euo pipefail

if [ $# -lt 2 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ] || [ "$2" -lt "$1" ]; then
  echo "usage: scripts/level-report.sh FROM TO [OUT_DIR]  (level numbers, 1 <= FROM <= TO)" >&2
  exit 2
fi
from=$1
to=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${3:-$root/docs}"
game="$root/build/default/app/longveil"

if [ "${LEVEL_REPORT_PLOTS:-1}" != 0 ] &&
   ! dpkg-query -W -f='${Status}' python3-matplotlib 2>/dev/null | grep -q "install ok installed"; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "installing: python3-matplotlib"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends python3-matplotlib >/dev/null
fi
if [ ! -x "$game" ]; then
  "$root/scripts/install-deps.sh"
  (cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default -j"$(nproc)" --target longveil)
fi

runs="$(mktemp -d)"
trap 'rm -rf "$runs"' EXIT
# One level per run: a loss does not replay the level, and runs can go side by side.
# Five minutes of game time is far beyond any level; a run that reaches it never finished.
seq "$from" "$to" | xargs -P "${LEVEL_REPORT_JOBS:-4}" -I{} sh -c \
  '"$1" --headless --level "$2" --levels 1 --max-frames 18000 --seed 1 --prefs "$3/$2.db" \
        --analytics "$3/$2.jsonl" >"$3/$2.out" 2>&1 || echo "exit $?" >>"$3/$2.out"' _ "$game" {} "$runs"

mkdir -p "$out"
# Debian's interpreter, where python3-matplotlib is installed (another python3 may come first on PATH).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" "$root/scripts/level_report.py" "$from" "$to" "$runs" "$out"
