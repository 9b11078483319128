#!/usr/bin/env bash
# One recording, the same game on both platforms: the desktop runner's bot plays levels 1, 2 and 7 with
# --record, and the runner built for WebAssembly replays each under node to the same state report, byte for
# byte, at a quarter, half and three quarters of the way and at the end (with the same summary line, its wall-clock fields
# aside); a level recorded under node replays natively to the report the node run ended in.
# Usage: ReplayAcrossPlatformsTest.sh NATIVE_RUNNER RUNNER.js NODE [NODE_FLAG...]
set -euo pipefail
native=$1
runner=$2
shift 2
node=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "replay_across_platforms: $*" >&2
  exit 1
}

[ -x "$native" ] || fail "no desktop runner at $native: build the release preset first, or configure the web preset with -DEDGEFALL_NATIVE_RUNNER=PATH"

# Runs one of the runners (native or node) with the rest of the arguments, its standard output into
# $scratch/$2.out; stops the test, showing the runner's errors, if it fails or warns that the recording
# is of another build.
run() {
  local side=$1 name=$2 status=0
  shift 2
  local command=("$native")
  [ "$side" = node ] && command=("${node[@]}" "$runner")
  "${command[@]}" --headless "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$scratch/$name.err" >&2
    fail "$side run $name ($*) exited with $status"
  fi
  if grep -qi "recorded by" "$scratch/$name.err"; then
    cat "$scratch/$name.err" >&2
    fail "$side run $name: the recording is of another build (rebuild the desktop runner from this tree)"
  fi
}

# The last line of a run's output (the summary) without its wall-clock fields.
summary() {
  tail -n 1 "$scratch/$1.out" | sed -E 's/,"wall_seconds":[^,}]*//; s/,"frame_ms":[^,}]*//'
}

# Both runners replay the recording $1 up to frame $2 (or to its end: "end"); their reports must match.
same_replay() {
  local recording=$1 frames=$2 limit=()
  [ "$frames" != end ] && limit=(--frames "$frames")
  local name
  name=$(basename "$recording" .txt)-$frames
  run native "$name-native" --replay "$recording" "${limit[@]}" --report "$scratch/$name-native.json"
  run node "$name-node" --replay "$recording" "${limit[@]}" --report "$scratch/$name-node.json"
  if ! cmp -s "$scratch/$name-native.json" "$scratch/$name-node.json"; then
    diff <(tr ',' '\n' <"$scratch/$name-native.json") <(tr ',' '\n' <"$scratch/$name-node.json") | head -n 20 >&2
    fail "$recording at frame $frames: the replays' reports differ (native <, node >)"
  fi
  [ "$(summary "$name-native")" = "$(summary "$name-node")" ] ||
    fail "$recording at frame $frames: summaries differ: $(summary "$name-native") / $(summary "$name-node")"
}

# A fresh data folder at level $2 (counted from 0) in that level's own arena, as a player who won the levels
# before it finds it.
data_at_level() {
  mkdir -p "$1"
  printf '{"ints": {"LevelNumber": %d, "EnvironmentNumber": %d}, "strings": {}}\n' "$2" "$2" >"$1/prefs.json"
}

for level in 0 1 6; do
  data_at_level "$scratch/data-$level" "$level"
  recording=$scratch/level-$level.txt
  run native "record-$level" --bot --levels 1 --data-dir "$scratch/data-$level" --record "$recording"
  grep -q '"result":"win"' "$scratch/record-$level.out" || fail "level $level: the bot did not win natively"
  count=$(grep -c '^frame ' "$recording")
  for frames in $((count / 4)) $((count / 2)) $((count * 3 / 4)) end; do same_replay "$recording" "$frames"; done
done

# Recorded under node, replayed natively.
data_at_level "$scratch/data-node" 1
run node record-node --bot --levels 1 --data-dir "$scratch/data-node" --record "$scratch/node.txt" \
  --report "$scratch/record-node.json"
run native replay-node --replay "$scratch/node.txt" --report "$scratch/replay-node.json"
cmp -s "$scratch/record-node.json" "$scratch/replay-node.json" ||
  fail "the recording made under node replays natively to another state"
[ "$(summary record-node)" = "$(summary replay-node)" ] ||
  fail "the recording made under node: summaries differ: $(summary record-node) / $(summary replay-node)"

echo "replay_across_platforms: levels 1, 2 and 7 replayed alike at a quarter, a half, three quarters and the end; node's level 2 alike natively"
