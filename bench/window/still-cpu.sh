#!/usr/bin/env bash
# The processor time the game takes in a real window while nothing is touched: the main menu with
# its idle pulse, then the mode page (Puzzles), each over SECONDS (default 10), in an Xvfb display
# of its own. Prints the share of one core each took, from the process's utime + stime in
# /proc/PID/stat. Needs Xvfb and xdotool (Debian: xvfb, xdotool).
# Usage: bench/window/still-cpu.sh [TARNIX [SECONDS]]; TARNIX defaults to build/bin/tarnix, the
# resources are the ones beside it.
set -euo pipefail
cd "$(dirname "$0")/../.."
tarnix=${1:-build/bin/tarnix}
seconds=${2:-10}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "still-cpu: $tool is not installed" >&2; exit 2; }
done
work=$(mktemp -d)
display=:$((100 + RANDOM % 800))
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$tarnix" --size 640x960 --data-dir "$work/data" >"$work/game.log" 2>&1 &
game=$!

# The share of one core the game takes over the next SECONDS, in per cent.
cpu_share() {
  local hz before after
  hz=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$game/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$game/stat")
  awk -v a="$before" -v b="$after" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", (b - a) / hz / s * 100 }'
}

# The splash and the menu's entrance are over after a few seconds.
sleep 6
echo "main menu (idle pulse): $(cpu_share) % of a core over $seconds s"
window=$(DISPLAY=$display xdotool search --sync --name '^Tarnix$' | head -1)
# The Puzzles button, in window pixels of the 640x960 frame.
DISPLAY=$display xdotool mousemove --window "$window" 320 745 click 1
sleep 3
echo "mode page (still): $(cpu_share) % of a core over $seconds s"
