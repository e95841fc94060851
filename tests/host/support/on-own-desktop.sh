#!/usr/bin/env bash
# Runs a host test program on a desktop of its own: a virtual X server and a window manager
# started for it alone (scripts/with-desktop.sh) and ended with it. ctest starts every host test
# as a program of its own through this, so no test's windows, pointer place, keyboard focus or
# late crossing events reach another, and host tests can run side by side. Listing a program's
# tests needs no display.
set -euo pipefail

for argument in "$@"; do
    if [ "$argument" = --gtest_list_tests ]; then
        exec "$@"
    fi
done

exec "$(dirname "$0")/../../../scripts/with-desktop.sh" "$@"
