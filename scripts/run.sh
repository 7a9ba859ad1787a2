#!/usr/bin/env bash
# Installs what is missing, builds the optimised application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/run --target VAZIRura_Standalone VAZIRura_VST3 VAZIRura_LV2
exec build/run/VAZIRura_artefacts/Release/Standalone/VAZIRura "$@"
