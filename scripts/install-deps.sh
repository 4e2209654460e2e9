#!/usr/bin/env bash
# Installs the Debian packages the project builds, plays and tests with, when any is missing.
# Runs apt-get as root, or through sudo for a normal user.
set -euo pipefail

packages=(
  # toolchain
  cmake g++ make pkg-config
  # engine
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpugixml-dev
  # free fonts the game's font names map to (assets/root/fonts/aliases.plist)
  fonts-cherrybomb fonts-mplus fonts-open-sans fonts-liberation2 fonts-comic-neue
  # the art pipeline: SVG pictures and MP3 sounds made at build time
  librsvg2-dev libcairo2-dev libmp3lame-dev
  # persistence (the command-line sqlite3 serves the screenshot scripts)
  libsqlite3-dev sqlite3
  # the layer check; the screenshot comparison
  python3 imagemagick
  # the installation test checks the desktop entry and the metainfo
  desktop-file-utils appstream
  # tests and benchmarks; clang with its runtimes for the libFuzzer targets
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # the JNI bridge and its test against a real JVM
  openjdk-17-jdk-headless
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: these packages are missing and there is no sudo: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
