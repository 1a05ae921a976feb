#!/usr/bin/env bash
# Builds the Release configuration and runs the main job: the stand-in host loading the add-on
# and running the sample session.
set -euo pipefail
cd "$(dirname "$0")"
. ./tools/deps.sh
zel_install_deps

BUILD_DIR=${ZEL_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
if [ -x "$BUILD_DIR/sim/zelrove-host" ]; then
  exec "$BUILD_DIR/sim/zelrove-host" "$@"
fi
echo "built; the stand-in host program is not part of the build yet"
