#!/usr/bin/env bash
# Goes from the splash through the main menu, Play and the mode card to puzzle 1 of the Beginner
# pack and solves it with two drags in the headless program, in Relax and in Challenge mode, for
# the themes 0, 1 and 2 on the frames 320x480, 640x960, 720x1280, 768x1024 and 1280x800 (a
# landscape window), and writes a screenshot before, between and after the moves of each run, and
# one of the puzzle started again with its record:
#   OUT/<theme>-<mode>-<W>x<H>-{start,moved,solved,again}.png
# Usage: scripts/solve-first-puzzle.sh [OUT] (default build/shots); TARNIX names the program
# (default build/bin/tarnix). Needs the sqlite3 command to pick the theme and the mode.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/shots}
tarnix=${TARNIX:-build/bin/tarnix}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Nodes by their tag paths from the running scene: the main menu's Play button, the Play page's mode
# cards, and the blocks of puzzle 1 (the standing block first, then the red block) in the game.
play=4097/0/1002/1003
card=(4097/1/10/11 4097/1/10/12)
standing=19/4120/4119/2000
red=19/4120/4119/2001

for theme in 0 1 2; do
  for mode in 0 1; do
    for size in 320x480 640x960 720x1280 768x1024 1280x800; do
      name="$theme-$([ "$mode" = 1 ] && echo challenge || echo relax)-$size"
      data="$work/$name"
      echo quit >"$work/quit.txt"
      "$tarnix" --headless --size "$size" --data-dir "$data" --shots "$work" --script "$work/quit.txt" >/dev/null 2>&1
      sqlite3 "$data/users.db" "UPDATE config SET theme=$theme; UPDATE profiles SET mode=$mode;"
      cat >"$work/solve.txt" <<EOF
wait 3.6
tap-node $play
wait 0.6
tap-node ${card[$mode]}
wait 1.5
shot $name-start
drag-node $standing 0 100 0.3
wait 0.3
shot $name-moved
drag-node $red 200 0 0.3
wait 0.8
shot $name-solved
quit
EOF
      "$tarnix" --headless --size "$size" --data-dir "$data" --shots "$out" --script "$work/solve.txt" >"$work/$name.log" 2>&1 ||
        { echo "$name: the program failed"; cat "$work/$name.log"; exit 1; }
      grep -q "solved in 2 moves" "$work/$name.log" || { echo "$name: not solved in 2 moves"; exit 1; }
      printf 'wait 3.6\ntap-node %s\nwait 0.6\ntap-node %s\nwait 1.5\nshot %s-again\nquit\n' "$play" "${card[$mode]}" "$name" >"$work/again.txt"
      "$tarnix" --headless --size "$size" --data-dir "$data" --shots "$out" --script "$work/again.txt" >/dev/null 2>&1
      echo "$name: solved"
    done
  done
done
