#!/usr/bin/env bash
# Compares the screens of two builds of the game pixel for pixel: the README's tour
# (scripts/readme-shots.sh) and a few more scripted screens (the splash, the options page, the fade
# into the game halfway through, the way back to the menus) are shot with each program, and every
# pair of pictures is compared with ImageMagick's `compare -metric AE` (the number of pixels that
# differ). Prints one line per screen and exits 1 when any screen differs or is missing.
# Usage: scripts/compare-shots.sh OLD_TARNIX NEW_TARNIX [OUT] (OUT keeps both sets, default a
# temporary directory). Needs ImageMagick and the sqlite3 command. The hint's arrow bobs from the
# moment the solver, on its own thread, answers: "hint.png" can differ between two runs of one build.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -ge 2 ]] || { echo "usage: $0 OLD_TARNIX NEW_TARNIX [OUT]" >&2; exit 2; }
old=$(realpath "$1") new=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${3:-$work/shots}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The nodes pressed, by their tag paths, as in scripts/readme-shots.sh.
play='tap-node 4097/0/1002/1003' options='tap-node 4097/0/1002/1005'
relax='tap-node 4097/1/10/11' challenge='tap-node 4097/1/10/12'
menu='tap-node 19/4120/4099/10001/10003/1'
solve_first='drag-node 19/4120/4119/2000 0 100 0.3
wait 0.3
drag-node 19/4120/4119/2001 200 0 0.3'

# screens PROGRAM DIR: every screen the program shows on the way through the scripts below.
screens() {
  local program=$1 dir=$2
  mkdir -p "$dir"
  TARNIX=$program scripts/readme-shots.sh "$dir" >/dev/null
  local name script
  while IFS='|' read -r name script; do
    printf '%b\nquit\n' "$script" >"$work/$name.txt"
    rm -rf "$work/data-$name"
    "$program" --headless --size 640x960 --data-dir "$work/data-$name" --shots "$dir" \
      --script "$work/$name.txt" >"$work/$name.log" 2>&1 || { echo "$name: the program failed"; cat "$work/$name.log"; exit 1; }
  done <<SCRIPTS
splash|wait 0.5\nshot splash
options|wait 3.6\n$options\nwait 0.8\nshot options
fade-into-game|wait 3.6\n$play\nwait 0.8\n$relax\nwait 0.5\nshot fade-into-game
back-to-menus|wait 3.6\n$play\nwait 0.8\n$challenge\nwait 1.5\n${solve_first//$'\n'/\\n}\nwait 5\n$menu\nwait 0.1\nshot back-to-menus-start\nwait 1.5\nshot back-to-menus
SCRIPTS
}

screens "$old" "$out/old"
screens "$new" "$out/new"

status=0
for picture in "$out"/old/*.png; do
  name=$(basename "$picture")
  if [[ ! -f "$out/new/$name" ]]; then
    echo "$name: missing from the new build"; status=1; continue
  fi
  differing=$(compare -metric AE "$picture" "$out/new/$name" null: 2>&1 || true)
  echo "$name: $differing pixels differ"
  [[ $differing == 0 ]] || status=1
done
exit $status
