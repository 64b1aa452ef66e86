#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in a normal build and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
quillomar_install_packages

export QT_QPA_PLATFORM=offscreen
# Tests ask for more memory than exists on purpose; the sanitizer build must answer with
# std::bad_alloc as the normal one does, not abort.
export ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

quillomar_build build
ctest --test-dir build --output-on-failure

quillomar_build build-sanitize -DQUILLOMAR_SANITIZE=ON -DQUILLOMAR_BENCHMARKS=OFF
ctest --test-dir build-sanitize --output-on-failure
