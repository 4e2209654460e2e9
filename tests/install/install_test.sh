#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks the installed tree: the programs and nothing
# else in bin/, the resources without the build's own files, the desktop entry and the icon at
# every size, an install manifest that names every installed file, and the installed game run
# headless from another directory, which must find its resources in the prefix, put its
# databases in $XDG_DATA_HOME/tarnix and its decoded pictures in $XDG_CACHE_HOME/tarnix.
# Usage: tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
id=org.tarnix.Tarnix
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$(realpath "$work")/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }

[ "$(ls "$prefix/bin" | tr '\n' ' ')" = "tarnix tarnix-art tarnix-puzzles " ] ||
  fail "bin/ holds '$(ls "$prefix/bin" | tr '\n' ' ')', not just the three programs"

assets=$prefix/share/tarnix/assets
for resource in database/puzzles.db database/users.db fonts fonts/licenses/fonts-open-sans.copyright sheets/hd sheets/sd \
  sound strings thumb0000.png icon/$id.png; do
  [ -e "$assets/$resource" ] || fail "the resources lack $resource"
done
stray=$(find "$assets" -name CMakeFiles -o -name Makefile -o -name '*.cmake')
[ -z "$stray" ] || fail "build files installed with the resources: $stray"

desktop=$prefix/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
for line in "Name=Tarnix" "Exec=tarnix" "Icon=$id" "Terminal=false" "Categories=Game;LogicGame;" "Type=Application" \
  "StartupWMClass=$id"; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry lacks the line $line"
done
grep -qE '^Comment=.+' "$desktop" || fail "the desktop entry has no Comment"
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
# Offline: the screenshot and homepage addresses are not fetched. Warnings fail it too.
appstreamcli validate --no-net --strict "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli rejects $metainfo"; }
for tag in project_license developer_name screenshot release; do
  grep -q "<$tag" "$metainfo" || fail "the metainfo has no <$tag>"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20 of its header.
png_size() {
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not-a-png"; return; }
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}
icons=$prefix/share/icons/hicolor
for size in 48 64 128 192 256 512; do
  icon=$icons/${size}x$size/apps/$id.png
  [ -f "$icon" ] || fail "no $size px icon at $icon"
  [ "$(png_size "$icon")" = "${size}x$size" ] || fail "$icon is $(png_size "$icon"), not ${size}x$size"
done
grep -q '<svg' "$icons/scalable/apps/$id.svg" || fail "no scalable icon"

# Every installed file is in the manifest, so removing what it lists uninstalls everything.
find "$prefix" -type f | sort >"$work/installed.txt"
sort "$build/install_manifest.txt" >"$work/manifest.txt"
comm -23 "$work/installed.txt" "$work/manifest.txt" >"$work/unlisted.txt"
[ ! -s "$work/unlisted.txt" ] || fail "installed but not in install_manifest.txt: $(head -3 "$work/unlisted.txt")"

mkdir "$work/elsewhere" "$work/home" "$work/shots"
printf 'wait 0.2\nshot first\nquit\n' >"$work/script.txt"
(cd "$work/elsewhere" &&
  env HOME="$work/home" XDG_DATA_HOME="$work/xdg" XDG_CACHE_HOME="$work/cache" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$prefix/bin/tarnix" --headless --size 320x480 --script "$work/script.txt" --shots "$work/shots") \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed game failed"; }
grep -qF "Resources: $assets" "$work/run.log" || { cat "$work/run.log"; fail "the game did not take its resources from $assets"; }
[ "$(png_size "$work/shots/first.png")" = 320x480 ] || fail "no 320x480 screenshot from the installed game"
data=$work/xdg/tarnix
cmp -s "$data/puzzles.db" "$assets/database/puzzles.db" || fail "the first run did not install puzzles.db into $data"
[ -s "$data/users.db" ] || fail "the first run did not install users.db into $data"
ls "$work/cache/tarnix/pictures/"*.pixels >/dev/null 2>&1 || fail "no decoded pictures kept in $work/cache/tarnix/pictures"
[ -z "$(ls -A "$work/home")" ] || fail "the game wrote into HOME although XDG_DATA_HOME and XDG_CACHE_HOME are set"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into its working directory"
echo "installed tree and installed game: ok"
