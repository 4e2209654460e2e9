#!/usr/bin/env bash
# Goes from the splash through the main menu, Play and the mode card to puzzle 1 of the Beginner
# pack and solves it with two drags in the headless program, in Relax and in
# Challenge mode, for the themes 0, 1 and 2 on the frames 320x480, 640x960, 720x1280 and 768x1024,
# and writes a screenshot before, between and after the moves of each run, and one of the puzzle
# started again with its record:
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

# Frame pixels (from the top-left) of a point of the game's 320 x 480 design area: the area is
# centred on the screen, 320 points wide, shown at 0.9 on screens of 4:3 or wider.
frame_point() {  # width height x y
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN {
    hd = 320 * h / w; c = (hd / 320 <= 1.3333334) ? 0.9 : 1; s = w / 320
    printf "%.0f %.0f", (160 + (x - 160) * c) * s, h - (hd / 2 + (y - 240) * c) * s }'
}

# Frame pixels of a point of the menus, which fill the window at its width (320 points across).
menu_point() {  # width height x y
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" 'BEGIN { s = w / 320; printf "%.0f %.0f", x * s, h - y * s }'
}

# The board's cells are 50 points, its bottom-left corner at (10, 62) of the design area. The
# standing block is column 5, rows 1 to 3; the red block columns 0 and 1 of row 2.
for theme in 0 1 2; do
  for mode in 0 1; do
    for size in 320x480 640x960 720x1280 768x1024; do
      w=${size%x*} h=${size#*x}
      name="$theme-$([ "$mode" = 1 ] && echo challenge || echo relax)-$size"
      data="$work/$name"
      echo quit >"$work/quit.txt"
      "$tarnix" --headless --size "$size" --data-dir "$data" --shots "$work" --script "$work/quit.txt" >/dev/null 2>&1
      sqlite3 "$data/users.db" "UPDATE config SET theme=$theme; UPDATE profiles SET mode=$mode;"
      # Splash, main menu, Play, then the mode's card: the title buttons' menu sits 16 points
      # higher on tall windows, the cards hang 150 and 260 points below the window's top.
      hs=$(awk -v w="$w" -v h="$h" 'BEGIN { print 320 * h / w }')
      menu_y=$(awk -v w="$w" -v h="$h" 'BEGIN { print (h / w >= 1.6444445) ? 124 : 108 }')
      read -r px py <<<"$(menu_point "$w" "$h" 160 $((menu_y + 52)))"
      read -r cx cy <<<"$(menu_point "$w" "$h" 160 "$(awk -v hs="$hs" -v m="$mode" 'BEGIN { print hs - (m == 1 ? 260 : 150) }')")"
      read -r sx sy <<<"$(frame_point "$w" "$h" 285 237)"
      read -r sx2 sy2 <<<"$(frame_point "$w" "$h" 285 137)"
      read -r rx ry <<<"$(frame_point "$w" "$h" 60 237)"
      read -r rx2 ry2 <<<"$(frame_point "$w" "$h" 260 237)"
      cat >"$work/solve.txt" <<EOF
wait 3.6
tap $px $py
wait 0.6
tap $cx $cy
wait 1.5
shot $name-start
drag $sx $sy $sx2 $sy2 0.3
wait 0.3
shot $name-moved
drag $rx $ry $rx2 $ry2 0.3
wait 0.8
shot $name-solved
quit
EOF
      "$tarnix" --headless --size "$size" --data-dir "$data" --shots "$out" --script "$work/solve.txt" >"$work/$name.log" 2>&1 ||
        { echo "$name: the program failed"; cat "$work/$name.log"; exit 1; }
      grep -q "solved in 2 moves" "$work/$name.log" || { echo "$name: not solved in 2 moves"; exit 1; }
      printf 'wait 3.6\ntap %s %s\nwait 0.6\ntap %s %s\nwait 1.5\nshot %s-again\nquit\n' "$px" "$py" "$cx" "$cy" "$name" >"$work/again.txt"
      "$tarnix" --headless --size "$size" --data-dir "$data" --shots "$out" --script "$work/again.txt" >/dev/null 2>&1
      echo "$name: solved"
    done
  done
done
