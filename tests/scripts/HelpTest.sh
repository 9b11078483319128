#!/usr/bin/env bash
# The developer commands explain themselves: --help prints what each does and exits at once (no setup,
# no build), naming what a newcomer looks for.
#   HelpTest.sh SOURCE_DIR
set -euo pipefail
root=$1
fail() {
  echo "help test: $*" >&2
  exit 1
}

# command | texts its help must hold
checks=(
  "scripts/test|usage: scripts/test|-R layout|EDGEFALL_JOBS|fuzz"
  ".ci/run|usage: scripts/test"
  "scripts/play|usage: scripts/play|Without one|EDGEFALL_SCREENSHOT|--verbose|headless"
  "scripts/web|usage: scripts/web|127.0.0.1|--port|?bot"
)
for check in "${checks[@]}"; do
  IFS='|' read -r -a parts <<<"$check"
  command=${parts[0]}
  help=$(timeout 10 "$root/$command" --help) || fail "$command --help failed"
  for text in "${parts[@]:1}"; do
    [[ $help == *"$text"* ]] || fail "$command --help does not mention '$text'"
  done
done
echo "help test: scripts/test, .ci/run, scripts/play and scripts/web explain themselves"
