#!/usr/bin/env bash
# Installs what the demo needs, builds the module and runs the demo in Octave against the
# simulated instrument.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_packages.sh cmake make g++ pkg-config octave liboctave-dev libgtest-dev libgmock-dev
scripts/build.sh
octave-cli --quiet --norc --no-history --no-window-system \
    --eval "addpath('$(pwd)/build/lib'); cd('$(pwd)/examples'); configure_demo"
