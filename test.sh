#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a normal build and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer; checks the normal build installed
# and packaged; runs its desktop suite on Xvfb under openbox; then fuzzes the file readers, and
# collections, settings and help pages through the real windows, for a bounded number of runs.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quillomar_install_packages

export QT_QPA_PLATFORM=offscreen
# Tests ask for more memory than exists on purpose; the sanitizer build must answer with
# std::bad_alloc as the normal one does, not abort.
export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Font configuration's own caches are never freed; they are the library's, not ours.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"

quillomar_build build
ctest --test-dir build --output-on-failure
# What a player installs: validators, cmake --install, the installed program, the file types, the package.
scripts/install_check.sh build
# The same program on a real X server under a real window manager, played with real input.
scripts/desktop_session.sh build

quillomar_build build-sanitize -DQUILLOMAR_SANITIZE=ON -DQUILLOMAR_BENCHMARKS=OFF
ctest --test-dir build-sanitize --output-on-failure

# The file readers under libFuzzer with both sanitizers, built by clang in a folder of their
# own (only the fuzz targets), each run a fixed number of times from its committed seeds. The
# fuzzer adds what it finds to a copy, so the seeds in the tree never change; an input that
# crashes, leaks or trips a sanitizer is kept in build-fuzz/ and fails the script.
# The whole-path targets work each input through real windows, so they get fewer runs, each
# some 30 seconds here: a start-up and shut-down per input for the settings, a puzzle made per
# entry for collections.
QUILLOMAR_FUZZ_RUNS="${QUILLOMAR_FUZZ_RUNS:-200000}"
QUILLOMAR_FUZZ_PLAY_RUNS="${QUILLOMAR_FUZZ_PLAY_RUNS:-20000}"
fuzzers=(fuzz_puzzle_file:puzzle:"$QUILLOMAR_FUZZ_RUNS" fuzz_collection:collection:"$QUILLOMAR_FUZZ_RUNS"
         fuzz_read_into_play:play:"$QUILLOMAR_FUZZ_PLAY_RUNS"
         fuzz_collection_into_play:collection_play:"${QUILLOMAR_FUZZ_COLLECTION_PLAY_RUNS:-1000}"
         fuzz_settings:settings:"${QUILLOMAR_FUZZ_SETTINGS_RUNS:-100}"
         fuzz_help_page:help:"${QUILLOMAR_FUZZ_HELP_RUNS:-1500}")
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLOMAR_SANITIZE=ON -DQUILLOMAR_FUZZ=ON -DQUILLOMAR_BENCHMARKS=OFF
cmake --build build-fuzz --target "${fuzzers[@]%%:*}"

# quillomar_fuzz <target> <seed folder under fuzz/corpus> <runs>: its log goes to
# build-fuzz/<target>.log. An input that takes more than 2 GB or 10 s is a finding too. The
# artifact path is absolute: a target may change its current folder.
quillomar_fuzz() {
  local work log="build-fuzz/$1.log" status=0
  work="$(mktemp -d)"
  if [ -d "fuzz/corpus/$2" ]; then
    cp -R "fuzz/corpus/$2/." "$work"
  fi
  "build-fuzz/fuzz/$1" -runs="$3" -max_len=8192 -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$PWD/build-fuzz/$1-" "$work" >"$log" 2>&1 || status=$?
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log" >&2
    echo "$1 failed; the input that did it is in build-fuzz/$1-*" >&2
  else
    echo "$1: $(grep -E '^Done [0-9]+ runs' "$log")"
  fi
  return "$status"
}
for fuzzer in "${fuzzers[@]}"; do
  IFS=: read -r target seeds runs <<<"$fuzzer"
  quillomar_fuzz "$target" "$seeds" "$runs"
done
