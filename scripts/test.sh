#!/usr/bin/env bash
# Builds everything and runs every test:
#   1. Release: unit tests (GUI tests under a virtual X server) and host tests through the built
#      modules (on a virtual X server with a window manager, as on a desktop: scripts/with-desktop.sh);
#      on a machine with fewer than four cores only the checks of the build's own rules here, and
#      every other Release test in the load round (5.), so that two cores end within CI's time;
#   2. the plug-in validators on the built modules (prebuilt in ../shared/tools beside the project):
#      pluginval at strictness 10 on the VST3 and the VST2 module, each with and without its GUI
#      tests, and Steinberg's VST 3 validator on the VST3 bundle; logs in build/validation;
#   3. ThreadSanitizer: every test labelled "concurrency" (tests that run code on more than one
#      thread), the host test included, which loads a ThreadSanitizer build of the VST3 module;
#   4. AddressSanitizer + UndefinedBehaviorSanitizer (clang): every fuzz target for FUZZ_SECONDS
#      seconds (default 60), as many at a time as cores, from its seed corpus in tests/fuzz/corpus,
#      with a fixed random seed (FUZZ_SEED, default 1) so that a run can be repeated exactly, each
#      target's count of inputs printed (fewer than 500 a minute fails the run), then every unit
#      test again;
#   5. Release under load: the whole unit and host suite (but the checks of the build's own rules,
#      labelled "build") LOAD_ROUNDS more times (default 1), as many tests at a time as cores
#      (on fewer than four cores, where this is the Release tests' only run, twice as many unit
#      tests and four times as many host tests), beside a mixed load like a build beside a DAW
#      (stress-ng: a CPU worker per core, processes started and forked, memory and cache
#      churned); busy loops alone leave the order of X events, timers and messages as on a quiet
#      machine. The rounds fail when the load does not start or stops. None may fail.
# The AddressSanitizer build builds the test programs only (its host tests would load modules).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dependencies.sh

jobs=$(nproc)
# Tests spend much of their time waiting for the X server, their timers and each other's
# programs: outside the load rounds twice as many run at a time as cores keep the cores busy.
test_jobs=$((2 * jobs))
# With fewer than four cores the Release tests run once, in the load round, so that the command
# ends within CI's time on two cores; with more they also run on a quiet machine first.
quiet_release_round=true
[ "$jobs" -ge 4 ] || quiet_release_round=false
fuzz_seconds=${FUZZ_SECONDS:-60}
fuzz_seed=${FUZZ_SEED:-1}
load_rounds=${LOAD_ROUNDS:-1}
root=$(pwd)
tools="$root/../shared/tools"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.ccache}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan.supp"

# Unit tests draw on a bare virtual X server. Each host test drives the built editor on a
# desktop of its own, which ctest starts for it (tests/host/support/on-own-desktop.sh): a virtual
# X server with a window manager (openbox), which moves the keyboard focus on every click as on a
# user's desktop.
in_display() { "$root/scripts/with-desktop.sh" --bare "$@"; }

# Prints a step's title with the time since the command started.
step() { printf '== [%d:%02d] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$*"; }

for tool in pluginval vst3-validator; do
    if [ ! -x "$tools/$tool" ]; then
        echo "error: $tools/$tool is missing. The plug-in validators are kept in ../shared/tools beside" >&2
        echo "the project's folder (see the README there); put them there before running the tests." >&2
        exit 1
    fi
done

# The mixed load of the load rounds (stress-ng and its workers) and its scratch folder; ended on
# any exit.
load_pid=""
load_dir=""
stop_load() {
    if [ -n "$load_pid" ]; then
        kill "$load_pid" 2>/dev/null || true
        wait "$load_pid" 2>/dev/null || true
        load_pid=""
    fi

    if [ -n "$load_dir" ]; then
        rm -rf "$load_dir"
        load_dir=""
    fi
}
# Every test a ctest run skipped (a full-disk case where mounting a small file system is
# refused, say), with the build it ran in: the command's summary names them all, on success and
# on failure, so that a case that could not run is seen.
skipped_list=$(mktemp)
run_ctest() {
    local where=$1 output status=0
    shift
    output=$(mktemp)
    (cd "$where" && "$@") 2>&1 | tee "$output" || status=$?
    sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$output" | sed "s|^|  $where: |" >> "$skipped_list"
    rm -f "$output"
    return "$status"
}

report_skipped() {
    if [ -s "$skipped_list" ]; then
        echo "Skipped tests (they could not run on this machine; ctest -V -R <name> in that build folder shows why):"
        sort -u "$skipped_list"
    else
        echo "No test was skipped."
    fi

    rm -f "$skipped_list"
}

on_exit() {
    stop_load
    report_skipped
}
trap on_exit EXIT

step "Release build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
ninja -C build -j "$jobs"

if [ "$quiet_release_round" = true ]; then
    step "Release: every test"
    run_ctest build in_display ctest -LE host --output-on-failure -j "$test_jobs"
    run_ctest build ctest -L host --output-on-failure -j "$test_jobs"
else
    step "Release: the checks of the build's own rules ($jobs cores: every other Release test runs in the load round)"
    run_ctest build in_display ctest -L build --output-on-failure -j "$test_jobs"
fi

step "Module benchmark: a short run (loads the built VST3 and the Calf LV2 chain, checks, times)"
build/benchmarks/ModuleBenchmark --seconds=1 --runs=1

#==============================================================================
# The validators get a home of their own (the plug-in keeps preferences and presets there) with
# two user presets, so that their program tests switch between presets.
validation="$root/build/validation"
validator_home="$validation/home"
rm -rf "$validation"
mkdir -p "$validator_home/.config/Ondrel/Movra/presets/Bank" "$validator_home/share"

# The plug-in's version, from the one place it is written (the top CMakeLists.txt's project()).
version=$(sed -n 's/^project(Movra VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)

if [ -z "$version" ]; then
    echo "error: no version found in the project() line of CMakeLists.txt" >&2
    exit 1
fi

cat > "$validator_home/.config/Ondrel/Movra/presets/Warm.olpreset" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<Movra company="Ondrel" version="$version">
  <PARAMS drive="20.0" crush="10.0" lfoSyncOrFree="1" lfoSyncedPeriod="22"/>
</Movra>
EOF
cat > "$validator_home/.config/Ondrel/Movra/presets/Bank/Harsh.olpreset" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<Movra company="Ondrel" version="$version">
  <PARAMS drive="80.0" downsamp="50.0" filterType="1"/>
</Movra>
EOF

in_validator_home() {
    env HOME="$validator_home" XDG_CONFIG_HOME="$validator_home/.config" \
        XDG_DATA_HOME="$validator_home/.local/share" XDG_DATA_DIRS="$validator_home/share" "$@"
}

vst3_bundle="$root/build/plugin/Movra_artefacts/Release/VST3/Movra.vst3"
vst2_module="$root/build/plugin/Movra_artefacts/Release/VST/libMovra.so"

# pluginval <name> <module> gui|nogui: fails on a failed test, and when the log shows that its
# audio tests ran on a main bus without channels.
run_pluginval() {
    local name=$1 module=$2 gui=$3
    local log="$validation/pluginval-$name.log" status=0
    local args=(--strictness-level 10 --random-seed 1 --timeout-ms 600000)

    step "pluginval: $name"

    if [ "$gui" = gui ]; then
        in_validator_home "$root/scripts/with-desktop.sh" --bare \
            "$tools/pluginval" "${args[@]}" --validate "$module" > "$log" 2>&1 || status=$?
    else
        in_validator_home "$tools/pluginval" "${args[@]}" --skip-gui-tests --validate "$module" > "$log" 2>&1 || status=$?
    fi

    if [ "$status" -ne 0 ] || ! grep -q "^SUCCESS" "$log"; then
        tail -n 60 "$log"
        echo "error: pluginval failed on $name (exit status $status); log: $log" >&2
        exit 1
    fi

    if grep -Eq "Main bus num (input|output) channels: 0" "$log" || ! grep -q "Main bus num output channels:" "$log"; then
        grep -n "Main bus num" "$log" || true
        echo "error: pluginval's audio tests on $name ran without channels; log: $log" >&2
        exit 1
    fi

    grep "Main bus num" "$log" | sort | uniq -c
}

run_pluginval vst3-gui "$vst3_bundle" gui
run_pluginval vst3 "$vst3_bundle" nogui
run_pluginval vst2-gui "$vst2_module" gui
run_pluginval vst2 "$vst2_module" nogui

# Steinberg's validator has no time limit of its own: it gets pluginval's (10 minutes).
validator_seconds=600
step "VST 3 validator"
status=0
in_validator_home timeout --kill-after=30 "$validator_seconds" \
    "$tools/vst3-validator" -e "$vst3_bundle" > "$validation/vst3-validator.log" 2>&1 || status=$?

if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    tail -n 60 "$validation/vst3-validator.log"
    echo "error: the VST 3 validator did not finish within $validator_seconds s and was stopped; log: $validation/vst3-validator.log" >&2
    exit 1
fi

if [ "$status" -ne 0 ] || ! grep -q "tests passed, 0 tests failed" "$validation/vst3-validator.log"; then
    tail -n 60 "$validation/vst3-validator.log"
    echo "error: the VST 3 validator failed (exit status $status); log: $validation/vst3-validator.log" >&2
    exit 1
fi

grep "tests passed" "$validation/vst3-validator.log"

#==============================================================================
step "ThreadSanitizer build: every concurrency test, with its own build of the modules"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOVRA_SANITIZE=thread -DMOVRA_BUILD_BENCHMARKS=OFF
ninja -C build-tsan -j "$jobs" movra_tests movra_host_tests
run_ctest build-tsan in_display ctest -L concurrency -LE host --output-on-failure -j "$test_jobs"
run_ctest build-tsan ctest -L concurrency -L host --output-on-failure -j "$test_jobs"

step "AddressSanitizer + UndefinedBehaviorSanitizer build (clang), with the fuzz targets"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMOVRA_SANITIZE=address -DMOVRA_FUZZ=ON -DMOVRA_BUILD_BENCHMARKS=OFF
ninja -C build-asan -j "$jobs" movra_tests movra_events_taken_in_check movra_lnf_gallery movra_components_gallery movra_fuzzers

# A fuzzer's new inputs go to a scratch folder; an input that crashes, hangs or exhausts memory
# is kept under the build folder, and its path printed. The targets run as many at a time as
# cores, each on its own for its whole time. Each must spend its time in the code it fuzzes: one
# that ran fewer than 500 inputs a minute (about a tenth of what the slowest target runs on a busy
# 8-core machine, so that a loaded 2-core one passes too) fails the run. Its output is kept in
# build-asan/fuzz-logs/<target>.log.
min_inputs=$(( (500 * fuzz_seconds + 59) / 60 ))
fuzz_counts=()
slow_fuzzers=()
failed_fuzzers=()
mkdir -p "$root/build-asan/fuzz-logs"

# fuzz_one <target>: runs it for its time; its exit status is the fuzzer's.
fuzz_one() {
    local name=$1 scratch artifacts log status=0
    scratch=$(mktemp -d)
    artifacts="$root/build-asan/fuzz-artifacts/$name"
    log="$root/build-asan/fuzz-logs/$name.log"
    rm -rf "$artifacts"
    mkdir -p "$artifacts"
    (cd "$scratch" && "$root/build-asan/fuzz/$name" -max_total_time="$fuzz_seconds" -seed="$fuzz_seed" -timeout=30 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" "$scratch" "$root/tests/fuzz/corpus/$name") \
        > "$log" 2>&1 || status=$?
    rm -rf "$scratch"
    return "$status"
}

fuzzers=()
for fuzzer in build-asan/fuzz/*; do
    fuzzers+=("$(basename "$fuzzer")")
done

step "Fuzzing ${#fuzzers[@]} targets for ${fuzz_seconds}s each, $jobs at a time: ${fuzzers[*]}"
declare -A fuzz_pids=()
for name in "${fuzzers[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done

    fuzz_one "$name" &
    fuzz_pids[$name]=$!
done

for name in "${fuzzers[@]}"; do
    status=0
    wait "${fuzz_pids[$name]}" || status=$?
    log="$root/build-asan/fuzz-logs/$name.log"

    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log"
        echo "error: the fuzz target $name failed (exit status $status); the input that made it fail:" >&2
        find "$root/build-asan/fuzz-artifacts/$name" -type f -printf '  %p\n' >&2
        echo "run it again with: build-asan/fuzz/$name <that input>" >&2
        failed_fuzzers+=("$name")
        continue
    fi

    inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    fuzz_counts+=("$name: ${inputs:-0} inputs in $fuzz_seconds s")
    [ "${inputs:-0}" -ge "$min_inputs" ] || slow_fuzzers+=("$name")
done

if [ "${#failed_fuzzers[@]}" -gt 0 ]; then
    echo "error: fuzz targets failed: ${failed_fuzzers[*]}" >&2
    exit 1
fi

echo "Inputs each fuzz target ran:"
printf '  %s\n' "${fuzz_counts[@]}"

if [ "${#slow_fuzzers[@]}" -gt 0 ]; then
    echo "error: fewer than $min_inputs inputs in ${fuzz_seconds}s (they spend their time outside the code they fuzz;" \
         "their output is in build-asan/fuzz-logs): ${slow_fuzzers[*]}" >&2
    exit 1
fi

step "AddressSanitizer + UndefinedBehaviorSanitizer: every unit test"
run_ctest build-asan in_display ctest -L unit --output-on-failure -j "$test_jobs"

#==============================================================================
# On fewer than four cores the load round holds the only run of the Release tests: the unit
# tests run twice as many at a time as cores there too and the host tests, which mostly wait on
# their X servers, four times as many, beside a load with one exec and one fork worker.
load_jobs=$jobs
host_load_jobs=$jobs
churn_workers=2
if [ "$quiet_release_round" != true ]; then
    load_jobs=$test_jobs
    host_load_jobs=$((4 * jobs))
    churn_workers=1
fi

step "Release under load: $load_rounds round(s) of every unit and host test, $load_jobs and $host_load_jobs at a time beside a mixed load"
# stress-ng leaves out its exec workers when run as root (CI's container): there it runs as nobody,
# in a folder of its own that it can write to (it stops at once when it cannot).
load_dir=$(mktemp -d)
chmod 1777 "$load_dir"
as_load_user=()
[ "$(id -u)" -ne 0 ] || as_load_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
(cd "$load_dir" && exec "${as_load_user[@]}" stress-ng --temp-path "$load_dir" --cpu "$jobs" --exec "$churn_workers" --fork "$churn_workers" \
    --vm 1 --vm-bytes 256M --cache 1 --quiet) &
load_pid=$!

# The rounds start once the load's workers run, and only while it runs.
load_workers() { pgrep -c -P "$load_pid" 2>/dev/null || true; }
for _ in $(seq 300); do
    [ "$(load_workers)" -ge "$jobs" ] || ! kill -0 "$load_pid" 2>/dev/null && break
    sleep 0.1
done

if ! kill -0 "$load_pid" 2>/dev/null || [ "$(load_workers)" -lt "$jobs" ]; then
    echo "error: the load for the load rounds (stress-ng) did not start" >&2
    exit 1
fi

for round in $(seq "$load_rounds"); do
    step "Load round $round of $load_rounds ($(load_workers) load workers, load average $(cut -d' ' -f1 /proc/loadavg))"
    run_ctest build in_display ctest -L unit -LE build --output-on-failure -j "$load_jobs"
    run_ctest build ctest -L host --output-on-failure -j "$host_load_jobs"

    if ! kill -0 "$load_pid" 2>/dev/null; then
        echo "error: the load for the load rounds (stress-ng) stopped during round $round" >&2
        exit 1
    fi
done

stop_load
step "All tests passed"
