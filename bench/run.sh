#!/usr/bin/env bash
# Builds the Release configuration with benchmarks and runs every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
. ./tools/deps.sh
zel_install_deps
BUILD_DIR=${ZEL_BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" --parallel "${ZEL_JOBS:-$(nproc)}"
for b in "$BUILD_DIR"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done
