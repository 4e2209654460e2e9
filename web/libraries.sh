#!/usr/bin/env bash
# Compiles the libraries the game links for WebAssembly from Debian's source packages of this
# release, into CACHE/libs-KEY (KEY: the source versions, the compiler and this recipe), and
# writes that folder's path to CACHE/current. A folder already built is reused as it is.
#
#   web/libraries.sh CACHE JOBS
set -euo pipefail
cache=$1
jobs=$2
# Raised whenever the way a library is configured or compiled changes.
recipe=2

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 pugixml)

# A private apt configuration that knows the release's source index and nothing else; the
# machine's own apt sources and lists are not touched.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts"
cat >"$apt_dir/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
EOF
apt_private=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir" -o Dir::Cache::archives="$apt_dir/archives"
  -o APT::Sandbox::User=root)
if ! ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1; then
  echo "== looking up the source packages of $codename"
  apt-get "${apt_private[@]}" update -qq
fi

# The version of a source package in the release's main suite (the only suite the private
# configuration knows).
source_version() {
  apt-cache "${apt_private[@]}" showsrc "$1" | awk '/^Package: /{p=$2} /^Version: /{if (p=="'"$1"'") {print $2; exit}}'
}
pinned=()
for package in "${sources[@]}"; do
  version=$(source_version "$package")
  if [ -z "$version" ]; then
    echo "libraries: no source package $package in $codename" >&2
    exit 1
  fi
  pinned+=("$package=$version")
done
compiler=$(emcc --version | sed -n 1p)
key=$(printf '%s\n' "recipe $recipe" "$compiler" "${pinned[@]}" | sha256sum | cut -c1-16)
prefix=$cache/libs-$key
if [ -f "$prefix/complete" ]; then
  echo "$prefix" >"$cache/current"
  exit 0
fi

echo "== compiling the libraries for WebAssembly into $prefix"
printf '  %s\n' "${pinned[@]}"
rm -rf "$prefix"
work=$prefix.work
rm -rf "$work"
mkdir -p "$work" "$prefix/lib/pkgconfig" "$prefix/include"
(cd "$work" && apt-get "${apt_private[@]}" source -qq --download-only "${pinned[@]}" >/dev/null)
for dsc in "$work"/*.dsc; do
  name=$(basename "$dsc" .dsc)
  dpkg-source --no-check -x "$dsc" "$work/src-${name%%_*}" >/dev/null
done

configure_and_install() {  # source dir, cmake options...
  local src=$1; shift
  emcmake cmake -S "$src" -B "$src/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >/dev/null
  cmake --build "$src/build-wasm" -j"$jobs" >/dev/null
  cmake --install "$src/build-wasm" >/dev/null
}
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig

echo "  SDL2"
configure_and_install "$work/src-libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
echo "  freetype"
configure_and_install "$work/src-freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BROTLI=ON
echo "  SDL2_ttf"
configure_and_install "$work/src-libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
echo "  SDL2_image"
configure_and_install "$work/src-libsdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SAMPLES=OFF
echo "  SDL2_mixer"
configure_and_install "$work/src-libsdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_SAMPLES=OFF

echo "  sqlite3"
sqlite_src=$work/src-sqlite3
(cd "$sqlite_src" && ./configure --disable-tcl >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
emcc -O2 -c "$sqlite_src/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite_src/sqlite3.h" "$prefix/include/"

echo "  pugixml"
pugi_src=$work/src-pugixml
em++ -O2 -c "$pugi_src/src/pugixml.cpp" -o "$work/pugixml.o"
emar rcs "$prefix/lib/libpugixml.a" "$work/pugixml.o"
cp "$pugi_src/src/pugixml.hpp" "$pugi_src/src/pugiconfig.hpp" "$prefix/include/"

# pkg-config files for the libraries whose own build writes none here.
upstream_version() {  # package
  local pin
  for pin in "${pinned[@]}"; do
    if [ "${pin%%=*}" = "$1" ]; then
      pin=${pin#*=}
      pin=${pin%%-*}
      echo "${pin%%+*}"
    fi
  done
}
write_pc() {  # name, package, libraries, include folder
  cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
Name: $1
Description: $1 compiled for WebAssembly
Version: $(upstream_version "$2")
Libs: -L\${prefix}/lib $3
Cflags: -I\${prefix}/include$4
EOF
}
write_pc SDL2_image libsdl2-image "-lSDL2_image" " -I\${prefix}/include/SDL2"
write_pc SDL2_ttf libsdl2-ttf "-lSDL2_ttf -lfreetype" " -I\${prefix}/include/SDL2"
write_pc SDL2_mixer libsdl2-mixer "-lSDL2_mixer" " -I\${prefix}/include/SDL2"
write_pc sqlite3 sqlite3 "-lsqlite3" ""
write_pc pugixml pugixml "-lpugixml" ""

printf '%s\n' "${pinned[@]}" >"$prefix/versions"
rm -rf "$work"
touch "$prefix/complete"
echo "$prefix" >"$cache/current"
# Builds for other versions or recipes are not used again.
for old in "$cache"/libs-*; do
  [ "$old" = "$prefix" ] || rm -rf "$old"
done
