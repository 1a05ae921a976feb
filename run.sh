#!/usr/bin/env bash
# Builds the Release configuration and runs the main job: the stand-in host loading the add-on
# and running the demo session (sim/host/sessions/demo.zss) in a fresh machine folder. Options
# are passed to zelrove-host (--session SCRIPT, --addon LIBRARY, --steps N, --seconds N).
set -euo pipefail
cd "$(dirname "$0")"
. ./tools/deps.sh
zel_install_deps

BUILD_DIR=${ZEL_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "${ZEL_JOBS:-$(nproc)}" --target zelrove-host zelrove

MACHINE=$(mktemp -d "${TMPDIR:-/tmp}/zelrove-machine.XXXXXX")
trap 'rm -rf "$MACHINE"' EXIT
"$BUILD_DIR/sim/zelrove-host" --machine "$MACHINE" "$@"
