#!/usr/bin/env bash
# Builds the game and runs its main job. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target longveil
exec build/default/app/longveil "$@"
