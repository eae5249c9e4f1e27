#!/usr/bin/env bash
# Cross builds the module (scopegate.mexw64), the simulator (dwf.dll), the test host and the
# C++ suites for 64-bit Windows with mingw-w64 in build-windows/, and runs the suites with
# CTest under wine, in a wine prefix of that folder's own.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-windows
# The toolchain is chosen once, when the folder is first configured.
toolchain=()
[ -f "$build/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
# Without debug information (no debugger runs under wine) and without the benchmarks, which
# run natively only (./run_bench.sh).
cmake -S . -B "$build" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DSCOPEGATE_HOST=none -DSCOPEGATE_BENCH=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" > /dev/null

export WINEPREFIX="$PWD/$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# One wine server for the whole run, and the prefix made before CTest starts: wine's service
# processes, started with the first program, would otherwise hold CTest's output open.
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot.exe --init > /dev/null 2>&1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
