#!/usr/bin/env bash
# The game's window carries its icon, as a window manager reads it (_NET_WM_ICON, which xprop shows as
# "Icon (W x H)" and a drawing of it): the executable opens its window on a virtual X server of this test's own (Xvfb picks a
# free display number), and xprop reads the property of the window named Edgefall.
#   WindowIconTest.sh EXECUTABLE
set -euo pipefail
executable=$1

scratch=$(mktemp -d)
server="" game=""
cleanup() {
  for pid in $game $server; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "window icon test: $*" >&2
  exit 1
}

exec 3>"$scratch/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x1000x24 >"$scratch/xvfb.log" 2>&1 &
server=$!
# Xvfb writes the display number (a whole line) once it listens; the server answers from then on.
for _ in $(seq 200); do tail -c 1 "$scratch/display" | grep -q '^$' && break; sleep 0.05; done
export DISPLAY=:$(head -n 1 "$scratch/display")
for _ in $(seq 200); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || { cat "$scratch/xvfb.log" >&2; fail "Xvfb did not start (display '$DISPLAY')"; }
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# The game runs until the icon has been read (at most a minute), then this test ends it.
"$executable" --scene 0 --seconds 60 --data-dir "$scratch/data" >"$scratch/out.txt" 2>"$scratch/err.txt" &
game=$!
# The window shows first; its icon follows once the renderer is up.
window="" icon=""
for _ in $(seq 400); do
  # Either tool fails while the window is being made (no window yet, no property yet): then try again.
  [[ -n $window ]] ||
    window=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Edgefall".*/\1/p' | head -n 1) ||
    true
  [[ -z $window ]] || icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -n 2) || true
  [[ $icon == *"Icon ("* ]] && break
  kill -0 "$game" 2>/dev/null || break
  sleep 0.05
done
[[ -n $window ]] || { cat "$scratch/err.txt" >&2; fail "no window named Edgefall appeared on $DISPLAY"; }
kill "$game" 2>/dev/null || true
[[ $icon == *"Icon (64 x 64):"* ]] || { cat "$scratch/err.txt" >&2; fail "the window's icon is not the 64x64 picture: $icon"; }
echo "window icon test: the window carries a 64x64 icon"
