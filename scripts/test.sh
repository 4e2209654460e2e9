#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, the build under
# AddressSanitizer and UndefinedBehaviorSanitizer, the threaded code under ThreadSanitizer, and
# the fuzz targets once over their seed corpus, and the browser build played in headless Chromium.
# Needs no display and no sound device.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
export TSAN_OPTIONS=halt_on_error=1

configure() {  # dir, extra cmake arguments...
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
# Debug information is line tables only (-g1): symbolised stack traces at a fraction of the compile
# time of full debug information. The sanitizer builds compile at -O1, as the sanitizers advise.
normal_flags=-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
sanitizer_flags=-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"

echo "== normal build"
configure build "$normal_flags" -DTARNIX_BUILD_TESTS=ON -DTARNIX_BUILD_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build -j"$jobs" --output-on-failure --no-tests=error --timeout 600

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
configure build-asan "$sanitizer_flags" -DTARNIX_SANITIZE=address,undefined -DTARNIX_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan -j"$jobs" --output-on-failure --no-tests=error --timeout 1200

# The tests labelled "threads" where they are declared (tests/CMakeLists.txt): the solver's worker
# thread, the game scenes that solve on it, the renderer's band workers, the picture decoders.
echo "== ThreadSanitizer: the threaded tests"
configure build-tsan "$sanitizer_flags" -DTARNIX_SANITIZE=thread -DTARNIX_BUILD_BENCH=OFF
cmake --build build-tsan -j"$jobs" --target tarnix_threaded_tests
ctest --test-dir build-tsan -j"$jobs" --output-on-failure --no-tests=error --timeout 1200 -L threads

echo "== fuzz targets over their corpus (clang, libFuzzer)"
CC=clang CXX=clang++ configure build-fuzz "$sanitizer_flags" -DTARNIX_FUZZ=ON -DTARNIX_BUILD_BENCH=OFF
cmake --build build-fuzz -j"$jobs" --target tarnix_fuzz_targets
ctest --test-dir build-fuzz --output-on-failure --no-tests=error --timeout 600 -L fuzz

echo "== the browser build, played in headless Chromium"
scripts/web.sh --test
