#!/usr/bin/env bash
# Builds everything and runs every test:
#   1. Release: unit tests and host tests through the built modules (GUI tests under a virtual X server);
#   2. ThreadSanitizer: the concurrency tests;
#   3. AddressSanitizer + UndefinedBehaviorSanitizer (clang): every unit test again, then every
#      fuzz target for FUZZ_SECONDS seconds (default 60) from its seed corpus in tests/fuzz/corpus,
#      with a fixed random seed (FUZZ_SEED, default 1) so that a run can be repeated exactly.
# The sanitizer builds build the test programs only (the host tests load the Release modules).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}
fuzz_seed=${FUZZ_SEED:-1}
root=$(pwd)
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

in_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

echo "== Release build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build -j "$jobs"

echo "== Release: every test"
(cd build && in_display ctest --output-on-failure -j "$jobs")

echo "== Module benchmark: a short run (loads the built VST3 and the Calf LV2 chain, checks, times)"
build/benchmarks/ModuleBenchmark --seconds=1 --runs=1

echo "== ThreadSanitizer build: concurrency tests"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOVRA_SANITIZE=thread -DMOVRA_BUILD_BENCHMARKS=OFF
ninja -C build-tsan -j "$jobs" movra_tests
(cd build-tsan && in_display ctest -R Concurrency --output-on-failure -j "$jobs")

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build (clang), with the fuzz targets"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMOVRA_SANITIZE=address -DMOVRA_FUZZ=ON -DMOVRA_BUILD_BENCHMARKS=OFF
ninja -C build-asan -j "$jobs" movra_tests movra_lnf_gallery movra_components_gallery movra_fuzzers

for fuzzer in build-asan/fuzz/*; do
    name=$(basename "$fuzzer")
    scratch=$(mktemp -d)
    echo "== Fuzzing $name for ${fuzz_seconds}s"
    (cd "$scratch" && "$root/$fuzzer" -max_total_time="$fuzz_seconds" -seed="$fuzz_seed" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
        "$scratch" "$root/tests/fuzz/corpus/$name")
    rm -rf "$scratch"
done

echo "== AddressSanitizer + UndefinedBehaviorSanitizer: every unit test"
(cd build-asan && in_display ctest -L unit --output-on-failure -j "$jobs")
