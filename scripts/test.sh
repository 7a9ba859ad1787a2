#!/usr/bin/env bash
# Installs what is missing, checks the code's format, builds the test tree (sanitizers on, plug-in
# hosting on) and runs every test and, once each, every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --tests
scripts/check-format.sh

jobs="$(nproc)"
# clang compiles the sanitized tree in about a third of gcc's time (gcc's UBSan checks of every
# member call and pointer use at -O0 cost the most); the application itself builds with either.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER="$(command -v clang)" -DCMAKE_CXX_COMPILER="$(command -v clang++)" \
    -DVAZ_BUILD_TESTS=ON -DVAZ_SANITIZE=ON -DVAZ_PLUGIN_HOSTING=ON
cmake --build build/test --parallel "$jobs"

# Each GUI test process starts a virtual display of its own (tests/support/gui/PrivateDisplay.cpp);
# this shared one serves the scripts that start the built standalone and plug-in. It keeps the atoms
# the first client makes (-noreset): without a window manager nobody else makes them.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
    ctest --test-dir build/test --output-on-failure --no-label-summary --parallel "$jobs" "$@"

# A short fuzzing run of every reader of outside data: 3 s for each target.
scripts/fuzz.sh 3
