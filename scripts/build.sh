#!/usr/bin/env bash
# Configures and builds everything in build/: the module for Octave, the simulated instrument,
# the test host and the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j"$(nproc)"
