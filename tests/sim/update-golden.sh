#!/usr/bin/env bash
# Rewrites the golden transcripts of the host program from a fresh run, after a meant change of
# what the add-on or the host does. Review the diff before committing it. ZEL_JOBS sets the parallel
# jobs of the build and the runs, as for ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${ZEL_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON >/dev/null
JOBS=${ZEL_JOBS:-$(nproc)}
cmake --build "$BUILD_DIR" --parallel "$JOBS" --target zelrove-host zelrove
cd "$BUILD_DIR"
ZEL_UPDATE_GOLDEN=1 ctest -R '^zelrove_host_' --output-on-failure --parallel "$JOBS"
git -C "$OLDPWD" diff --stat -- tests/sim/sessions/*.transcript || true
