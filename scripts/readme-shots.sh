#!/usr/bin/env bash
# The README's screenshots: a headless tour at 640x960 through the main screens of the game, and
# a landscape window's main menu and game at 1280x800, each run on a fresh data directory with the
# theme, the mode and the puzzle set first. Writes
#   OUT/{main-menu-rosabel,main-menu-pombi,main-menu-lumetta,modes,hint,challenge-solved,
#        relax-solved,puzzle-browser,themes,instructions,main-menu-landscape,game-landscape}.png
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

# Nodes by their tag paths from the running scene: the main menu's Play and Options, the mode
# cards, the game's hint button, the solved dialog's Menu, the options page's Themes and Help rows.
play='tap-node 4097/0/1002/1003' options='tap-node 4097/0/1002/1005'
relax='tap-node 4097/1/10/11' challenge='tap-node 4097/1/10/12'
hint='tap-node 19/4120/4097/4108' menu='tap-node 19/4120/4099/10001/10003/1'
themes='tap-node 4097/6/4100/1' help='tap-node 4097/6/4100/2'
# Frame pixels at 640x960: the middle of the screen (a tutorial page turns at any touch) and the
# first row of a browser's table.
middle='tap 320 480' first_row='tap 320 200'
# Puzzle 1 of the Beginner pack in two drags: the standing block down, the red block out.
solve_first='drag-node 19/4120/4119/2000 0 100 0.3
wait 0.3
drag-node 19/4120/4119/2001 200 0 0.3'

# tour NAME THEME MODE PACK PUZZLE SCRIPT [SIZE]: a fresh data directory set to THEME, MODE (0 Relax,
# 1 Challenge) and the puzzle PACK/PUZZLE in both modes, then SCRIPT from the splash on a frame of
# SIZE (default 640x960).
tour() {
  local name=$1 theme=$2 mode=$3 pack=$4 puzzle=$5 script=$6 size=${7:-640x960}
  local data="$work/$name"
  echo quit >"$work/quit.txt"
  "$tarnix" --headless --data-dir "$data" --shots "$work" --script "$work/quit.txt" >/dev/null 2>&1
  sqlite3 "$data/users.db" "UPDATE config SET theme=$theme; UPDATE profiles SET mode=$mode,
    pack1=$pack, puzzle1=$puzzle, pack2=$pack, puzzle2=$puzzle;"
  printf 'wait 3.6\n%s\nquit\n' "$script" >"$work/$name.txt"
  "$tarnix" --headless --size "$size" --data-dir "$data" --shots "$out" --script "$work/$name.txt" \
    >"$work/$name.log" 2>&1 || { echo "$name: the program failed"; cat "$work/$name.log"; exit 1; }
  echo "$name"
}

tour main-menu-rosabel 2 0 0 0 'shot main-menu-rosabel'
tour main-menu-pombi 0 0 0 0 'shot main-menu-pombi'
tour main-menu-lumetta 1 0 0 0 'shot main-menu-lumetta'
tour modes 1 0 0 0 "$play
wait 0.8
shot modes"
# The hint tutorial's three pages, then the arrow on the block to move.
tour hint 2 1 1 40 "$play
wait 0.8
$challenge
wait 1.5
$hint
wait 3
$middle
wait 3
$middle
wait 3
$middle
wait 3
shot hint"
tour challenge-solved 0 1 0 0 "$play
wait 0.8
$challenge
wait 1.5
$solve_first
wait 5
shot challenge-solved"
tour relax-solved 1 0 0 0 "$play
wait 0.8
$relax
wait 1.5
$solve_first
wait 5
shot relax-solved"
# After a three-star solve of puzzle 1, the solved dialog's Menu opens the packs: Beginner, then
# its first sub-pack.
tour puzzle-browser 2 1 0 0 "$play
wait 0.8
$challenge
wait 1.5
$solve_first
wait 5
$menu
wait 1.5
$first_row
wait 0.8
$first_row
wait 0.8
shot puzzle-browser"
tour themes 0 0 0 0 "$options
wait 0.8
$themes
wait 0.8
shot themes"
tour instructions 1 0 0 0 "$options
wait 0.8
$help
wait 0.8
shot instructions"
# A landscape window: the main menu, and a Challenge game one move into puzzle 1.
tour main-menu-landscape 2 0 0 0 'shot main-menu-landscape' 1280x800
tour game-landscape 0 1 0 0 "$play
wait 0.8
$challenge
wait 1.5
drag-node 19/4120/4119/2000 0 100 0.3
wait 0.5
shot game-landscape" 1280x800

if command -v convert >/dev/null; then
  convert "$out/main-menu-rosabel.png" "$out/main-menu-pombi.png" "$out/main-menu-lumetta.png" +append \
    -resize 50% "$out/main-menus.png"
  echo main-menus
fi
