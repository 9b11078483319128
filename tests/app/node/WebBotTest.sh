#!/usr/bin/env bash
# The runner built for WebAssembly, under node: the bot plays the first level from a fresh data folder and
# wins it, the saved progress moves on to the next level, and a second run from a fresh folder ends in the
# same state report, byte for byte.
# Usage: WebBotTest.sh RUNNER.js NODE [NODE_FLAG...]
set -euo pipefail
runner=$1
shift
node=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "web_bot: $*" >&2
  exit 1
}

# Plays one run into $scratch/N: its output, its log, its report and its data folder.
play() {
  local run=$scratch/$1 status=0
  mkdir -p "$run"
  "${node[@]}" "$runner" --headless --bot --levels 1 --data-dir "$run/data" --report "$run/report.json" \
    >"$run/out.txt" 2>"$run/err.txt" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$run/err.txt" >&2
    fail "run $1 exited with $status"
  fi
}

# Prints what the JavaScript expression says of the JSON file, as `value`.
json() {
  "${node[0]}" -e 'const value = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
                   console.log(eval(process.argv[2]));' "$1" "$2"
}

play 1
play 2

grep '"level":0' "$scratch/1/out.txt" >"$scratch/level.json" || fail "no level line in the output: $(cat "$scratch/1/out.txt")"
[ "$(json "$scratch/level.json" value.result)" = win ] || fail "the bot did not win: $(cat "$scratch/level.json")"
[ "$(json "$scratch/level.json" 'value.knockouts > 0')" = true ] || fail "a win without a knock-out"
[ "$(json "$scratch/1/data/prefs.json" value.ints.LevelNumber)" = 1 ] ||
  fail "the saved progress did not advance: $(cat "$scratch/1/data/prefs.json")"
[ "$(json "$scratch/1/report.json" value.scene)" = 1 ] || fail "the report is not of the level scene"
cmp -s "$scratch/1/report.json" "$scratch/2/report.json" || fail "two runs ended in different states"
echo "web_bot: won level 1 in $(json "$scratch/level.json" value.sim_seconds) s with $(json "$scratch/level.json" value.knockouts) knock-outs, twice the same"
