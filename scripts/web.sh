#!/usr/bin/env bash
# Builds the game for web browsers into build-web/site/, a static site that plays offline once
# visited, or serves that site on this machine.
#
#   scripts/web.sh                 build the site
#   scripts/web.sh --serve [PORT]  build it when missing, then serve it on http://localhost:PORT/
#                                  (8080 unless given) until interrupted
#   scripts/web.sh --test          build it, then play it in headless Chromium (tests/web); the
#                                  screenshots of each step go to build-web/browser-test/
#   scripts/web.sh --bench         build it, then measure its budgets in headless Chromium
#
# The libraries the game links (SDL2 and its image, font and mixer libraries, FreeType, SQLite,
# pugixml) are compiled for WebAssembly from Debian's source packages of this release, once, into
# a cache outside the work tree keyed by their versions: $XDG_CACHE_HOME/tarnix-web (by default
# ~/.cache/tarnix-web). The source look-ups use an apt configuration of their own inside that
# cache; the machine's apt sources are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

serve=0
mode=build
port=8080
while [ $# -gt 0 ]; do
  case $1 in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ $2 =~ ^[0-9]+$ ]]; then port=$2; shift; fi
      ;;
    --test) mode=test ;;
    --bench) mode=bench ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done

site=$root/build-web/site
if [ "$serve" = 1 ] && [ -f "$site/index.html" ] && [ -f "$site/tarnix.wasm" ]; then
  exec python3 "$root/web/serve.py" "$site" "$port"
fi

jobs=${TARNIX_JOBS:-$(nproc)}
scripts/install-deps.sh
# The browser toolchain and the browser the test drives; dpkg-dev unpacks source packages and
# tcl makes SQLite's single-file source.
web_packages=(emscripten chromium dpkg-dev tcl ninja-build python3 nodejs)
missing=()
for package in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "== installing ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarnix-web
mkdir -p "$cache"
# The Debian tools reach the JavaScript parser through the system's node modules.
export NODE_PATH=/usr/share/nodejs
"$root/web/libraries.sh" "$cache" "$jobs"
libs=$(cat "$cache/current")

echo "== resources (native build)"
export CCACHE_DIR=${CCACHE_DIR:-$cache/ccache}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-web/native -DCMAKE_BUILD_TYPE=Release -DTARNIX_BUILD_TESTS=OFF -DTARNIX_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-web/native -j"$jobs" --target tarnix_assets tarnix_icon

echo "== the game for the browser"
PKG_CONFIG_LIBDIR=$libs/lib/pkgconfig emcmake cmake -S . -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$libs" -DTARNIX_WEB_ASSETS="$root/build-web/native/assets" \
  -DTARNIX_WEB_ICONS="$root/build-web/native/icons/hicolor" -DTARNIX_WEB_SITE="$site" "${launcher[@]}" >/dev/null
cmake --build build-web/wasm -j"$jobs" --target tarnix_site

if [ "$serve" = 1 ]; then
  exec python3 "$root/web/serve.py" "$site" "$port"
fi
if [ "$mode" != build ]; then
  echo "== the site in headless Chromium"
  # The DevTools driver, at the versions the lock file names.
  if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-lock.json 2>/dev/null; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    cp tests/web/package-lock.json tests/web/node_modules/.installed-lock.json
  fi
  if [ "$mode" = bench ]; then
    exec node bench/web/budgets.mjs "$site"
  fi
  exec node tests/web/browser_test.mjs "$site" build-web/browser-test
fi
echo "The site is in $site; play it with: scripts/web.sh --serve"
