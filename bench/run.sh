#!/usr/bin/env bash
# Builds the Release configuration with benchmarks and runs them: every benchmark, or only those
# named first (bench/<name>.cpp is named <name>: "bench/run.sh xml polygon_clip"). The options
# after the names go to each benchmark ("--benchmark_filter=Resolve1MB").
set -euo pipefail
cd "$(dirname "$0")/.."
NAMES=()
while [ $# -gt 0 ] && [[ "$1" != -* ]]; do
  [ -f "bench/$1.cpp" ] || { echo "bench/run.sh: no benchmark bench/$1.cpp" >&2; exit 2; }
  NAMES+=("$1")
  shift
done
. ./tools/deps.sh
zel_install_deps
# The Release build ./run.sh makes (same folder, same options): a benchmark builds only its own
# sources on the libraries already there. ZEL_BENCH_BUILD_DIR names another folder.
BUILD_DIR=${ZEL_BENCH_BUILD_DIR:-${ZEL_RUN_BUILD_DIR:-build/release}}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON
TARGETS=()
for name in ${NAMES[@]+"${NAMES[@]}"}; do
  TARGETS+=(--target "bench_$name")
done
cmake --build "$BUILD_DIR" --parallel "${ZEL_JOBS:-$(nproc)}" ${TARGETS[@]+"${TARGETS[@]}"}
if [ ${#NAMES[@]} -eq 0 ]; then
  for b in "$BUILD_DIR"/bench/bench_*; do
    [ -x "$b" ] || continue
    NAMES+=("${b##*/bench_}")
  done
fi
for name in ${NAMES[@]+"${NAMES[@]}"}; do
  echo "== bench_$name"
  "$BUILD_DIR/bench/bench_$name" "$@"
done
