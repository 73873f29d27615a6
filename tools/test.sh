#!/usr/bin/env bash
# Builds and runs every test twice, warnings as errors: an optimised Release
# build (build-werror/; the module at -O3, which shows warnings that lower
# levels do not) and a Debug AddressSanitizer + UndefinedBehaviorSanitizer
# build (build-asan/), which compiles every module file on its own; then the
# threading tests alone under ThreadSanitizer (build-tsan/). The folders are
# this script's own: the user's build/ (tools/demo.sh's) keeps its settings.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { printf '\n== %s\n' "$*"; }
step "Checking the Debian packages (tools/deps.sh)"
tools/deps.sh
jobs=$(nproc)

step "Release build in build-werror/"
cmake -S . -B build-werror -DCMAKE_BUILD_TYPE=Release -DDD_WERROR=ON
cmake --build build-werror -j "$jobs"
step "Release tests"
ctest --test-dir build-werror --output-on-failure -j "$jobs"

step "ASan+UBSan build in build-asan/"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DDD_WERROR=ON -DDD_SANITIZE=ON -DDD_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs"
step "ASan+UBSan tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

step "ThreadSanitizer build of the threading tests in build-tsan/"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DDD_WERROR=ON -DDD_SANITIZE=thread -DDD_BENCHMARKS=OFF
cmake --build build-tsan -j "$jobs" --target thread_tests
step "Threading tests under ThreadSanitizer (any report fails)"
TSAN_OPTIONS=halt_on_error=1 build-tsan/bin/thread_tests
