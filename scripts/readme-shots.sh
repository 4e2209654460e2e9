#!/usr/bin/env bash
# The README's screenshots: a headless tour at 640x960 through the main screens of the game, each
# run on a fresh data directory with the theme, the mode and the puzzle set first. Writes
#   OUT/{main-menu-rosabel,main-menu-pombi,main-menu-lumetta,modes,hint,challenge-solved,
#        relax-solved,puzzle-browser,themes,instructions}.png
# and, when ImageMagick's convert is there, OUT/main-menus.png: the three main menus side by side.
# Usage: scripts/readme-shots.sh [OUT] (default docs/screenshots); TARNIX names the program
# (default build/bin/tarnix). Needs the sqlite3 command.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
tarnix=${TARNIX:-build/bin/tarnix}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Frame pixels at 640x960: the main menu's Play, Puzzles and Options; the mode cards; the hint
# button; the solved dialog's Menu; the board's cells are 100 pixels from (20, 836) at the bottom-left.
play='320 640' puzzles='320 745' options='320 850'
relax='320 300' challenge='320 520'
hint='242 900' middle='320 480'
menu='150 732'
# Puzzle 1 of the Beginner pack in two drags: the standing block down, the red block out.
solve_first='drag 570 486 570 686 0.3
wait 0.3
drag 120 486 520 486 0.3'

# tour NAME THEME MODE PACK PUZZLE SCRIPT: a fresh data directory set to THEME, MODE (0 Relax, 1
# Challenge) and the puzzle PACK/PUZZLE in both modes, then SCRIPT from the splash.
tour() {
  local name=$1 theme=$2 mode=$3 pack=$4 puzzle=$5 script=$6
  local data="$work/$name"
  echo quit >"$work/quit.txt"
  "$tarnix" --headless --data-dir "$data" --shots "$work" --script "$work/quit.txt" >/dev/null 2>&1
  sqlite3 "$data/users.db" "UPDATE config SET theme=$theme; UPDATE profiles SET mode=$mode,
    pack1=$pack, puzzle1=$puzzle, pack2=$pack, puzzle2=$puzzle;"
  printf 'wait 3.6\n%s\nquit\n' "$script" >"$work/$name.txt"
  "$tarnix" --headless --size 640x960 --data-dir "$data" --shots "$out" --script "$work/$name.txt" \
    >"$work/$name.log" 2>&1 || { echo "$name: the program failed"; cat "$work/$name.log"; exit 1; }
  echo "$name"
}

tour main-menu-rosabel 2 0 0 0 'shot main-menu-rosabel'
tour main-menu-pombi 0 0 0 0 'shot main-menu-pombi'
tour main-menu-lumetta 1 0 0 0 'shot main-menu-lumetta'
tour modes 1 0 0 0 "tap $play
wait 0.8
shot modes"
# The hint tutorial's three pages, then the arrow on the block to move.
tour hint 2 1 1 40 "tap $play
wait 0.8
tap $challenge
wait 1.5
tap $hint
wait 3
tap $middle
wait 3
tap $middle
wait 3
tap $middle
wait 3
shot hint"
tour challenge-solved 0 1 0 0 "tap $play
wait 0.8
tap $challenge
wait 1.5
$solve_first
wait 5
shot challenge-solved"
tour relax-solved 1 0 0 0 "tap $play
wait 0.8
tap $relax
wait 1.5
$solve_first
wait 5
shot relax-solved"
# After a three-star solve of puzzle 1, the solved dialog's Menu opens the packs: Beginner, then
# its first sub-pack.
tour puzzle-browser 2 1 0 0 "tap $play
wait 0.8
tap $challenge
wait 1.5
$solve_first
wait 5
tap $menu
wait 1.5
tap 320 200
wait 0.8
tap 320 200
wait 0.8
shot puzzle-browser"
tour themes 0 0 0 0 "tap $options
wait 0.8
tap 320 284
wait 0.8
shot themes"
tour instructions 1 0 0 0 "tap $options
wait 0.8
tap 320 378
wait 0.8
shot instructions"

if command -v convert >/dev/null; then
  convert "$out/main-menu-rosabel.png" "$out/main-menu-pombi.png" "$out/main-menu-lumetta.png" +append \
    -resize 50% "$out/main-menus.png"
  echo main-menus
fi
