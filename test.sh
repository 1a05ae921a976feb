#!/usr/bin/env bash
# Builds every target (tests and benchmarks) with AddressSanitizer and UndefinedBehaviorSanitizer,
# then runs every test. Installs what a fresh Debian machine lacks. Each suite's test sources are
# compiled as one unit (cmake/ZelHelpers.cmake), so the build checks that every test file compiles
# beside every other of its suite.
set -euo pipefail
cd "$(dirname "$0")"
. ./tools/deps.sh
zel_install_deps

BUILD_DIR=${ZEL_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON
JOBS=${ZEL_JOBS:-$(nproc)}
cmake --build "$BUILD_DIR" --parallel "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$JOBS"
