#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang with address and undefined-behaviour
# sanitizers) and runs each for the given number of seconds (default 60), starting from a
# seed corpus made of the game's own content files. Prints the executions per target.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
scripts/install-fuzz-deps.sh
cmake --preset fuzz >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_level fuzz_pieces fuzz_settings fuzz_skin fuzz_skin_tags fuzz_stored_value)
cmake --build --preset fuzz --target "${targets[@]}"

# Seeds: what each reader meets in the game.
seeds() {
  case "$1" in
    fuzz_level) ls content/levels/level*.json ;;
    fuzz_pieces) echo content/generation/pieces.json ;;
    fuzz_settings) ls content/settings/*.json content/sample/*.json ;;
    fuzz_skin) ls content/skins/*.json | grep -v -e tags.json -e skins.json ;;
    fuzz_skin_tags) echo content/skins/tags.json ;;
    fuzz_stored_value) printf '%s\n' 12 -2147483648 0.25 abc 99999999999 12abc ;;
  esac
}

work=build/fuzz/corpus
status=0
for t in "${targets[@]}"; do
  corpus="$work/$t"
  mkdir -p "$corpus"
  if [ "$t" = fuzz_stored_value ]; then
    i=0
    while read -r value; do printf '%s' "$value" > "$corpus/seed-$i"; i=$((i + 1)); done < <(seeds "$t")
    printf '{"Colors":[],"Gradients":[],"Sprites":[]}' > "$corpus/seed-skin"
  else
    while read -r f; do cp "$f" "$corpus/"; done < <(seeds "$t")
  fi
  log="$work/$t.log"
  if build/fuzz/fuzz/"$t" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 "$corpus" > "$log" 2>&1; then
    execs=$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz: $t: ${execs:-?} runs in ${seconds}s, no crash"
  else
    echo "fuzz: $t: FAILED (see $log)"; tail -30 "$log"; status=1
  fi
done
exit $status
