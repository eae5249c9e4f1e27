#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test suite with CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_packages.sh cmake make g++ pkg-config octave liboctave-dev libgtest-dev libgmock-dev
scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
