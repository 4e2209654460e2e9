#!/usr/bin/env bash
# What a fresh clone's first play command builds is enough to play: scripts/play.sh on an empty
# build directory, run headless up to the main menu, must log no missing resource and draw the
# menu's pictures.
# Usage: tests/play/fresh_build_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'wait 3\nshot menu\nquit\n' >"$work/script.txt"
env TARNIX_BUILD_DIR="$work/build" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$source_dir/scripts/play.sh" --headless --size 320x480 --script "$work/script.txt" --shots "$work/shots" \
  --data-dir "$work/data" >"$work/play.log" 2>&1 || { tail -40 "$work/play.log"; fail "scripts/play.sh failed"; }

missing=$(grep -iE 'not found|missing|no shipped|no sound file|malformed|cannot (read|open|decode)' "$work/play.log" || true)
[ -z "$missing" ] || fail "resources missing after building what scripts/play.sh builds: $(echo "$missing" | head -5)"
[ -s "$work/shots/menu.png" ] || fail "no screenshot of the main menu"
# A menu drawn without its sheets is a flat colour: its PNG compresses to almost nothing.
[ "$(stat -c %s "$work/shots/menu.png")" -gt 20000 ] || fail "the main menu was drawn without its pictures"
echo "fresh build of scripts/play.sh: ok"
