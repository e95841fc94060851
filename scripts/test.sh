#!/usr/bin/env bash
# Builds everything and runs every test: the Release suite (unit and host tests, GUI tests under
# a virtual X server), then the concurrency tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

jobs=$(nproc)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build -j "$jobs"

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOVRA_SANITIZE=thread -DMOVRA_BUILD_BENCHMARKS=OFF
ninja -C build-tsan -j "$jobs" movra_tests

echo "== ThreadSanitizer: concurrency tests"
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest -R Concurrency --output-on-failure -j "$jobs")

echo "== Release: every test"
(cd build && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$jobs")
