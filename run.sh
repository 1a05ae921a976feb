#!/usr/bin/env bash
# Builds the Release configuration and runs the main job: the stand-in host loading the add-on
# and running the demo session (sim/host/sessions/demo.zss) in a fresh machine folder. Options
# are passed to zelrove-host (--session SCRIPT, --machine DIR, --projects DIR, --addon LIBRARY,
# --annotator PROGRAM, --steps N, --seconds N); a relative path is taken from the folder run.sh is
# started in. Without --machine the machine folder is a temporary one, removed at the end.
set -euo pipefail
CALLER=$PWD
cd "$(dirname "$0")"
. ./tools/deps.sh
zel_install_deps

# bench/run.sh builds its benchmarks in this folder too, with the same options, so that they reuse
# the libraries built here; only the targets named below are built.
BUILD_DIR=${ZEL_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" --parallel "${ZEL_JOBS:-$(nproc)}" --target zelrove-host zelrove

ARGS=()
MACHINE=
while [ $# -gt 0 ]; do
  option=$1
  shift
  case "$option" in
    --session|--machine|--projects|--addon|--annotator)
      if [ $# -gt 0 ]; then
        value=$1
        shift
        [[ "$value" == /* ]] || value="$CALLER/$value"
        [ "$option" != --machine ] || MACHINE=$value
        ARGS+=("$option" "$value")
        continue
      fi ;;
  esac
  ARGS+=("$option")
done
if [ -z "$MACHINE" ]; then
  MACHINE=$(mktemp -d "${TMPDIR:-/tmp}/zelrove-machine.XXXXXX")
  trap 'rm -rf "$MACHINE"' EXIT
  ARGS=(--machine "$MACHINE" ${ARGS[@]+"${ARGS[@]}"})
fi
"$BUILD_DIR/sim/zelrove-host" ${ARGS[@]+"${ARGS[@]}"}
