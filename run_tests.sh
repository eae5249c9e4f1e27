#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test suite with CTest; then
# the C++ suites again under AddressSanitizer and UndefinedBehaviorSanitizer, the streaming
# suites under ThreadSanitizer, the Octave suite
# once under valgrind's memcheck, the gateway's fuzzer for a minute, the C++ suites built for
# Windows under wine, the MATLAB build through CMake against a stand-in MATLAB,
# build_scopegate.m under Octave's mex, and the ready-built MATLAB files, zipped, read back
# and run against stand-ins of MATLAB's libraries, the Linux one also in a Debian bullseye root.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_packages.sh cmake make g++ pkg-config octave liboctave-dev libgtest-dev libgmock-dev \
    clang libclang-rt-14-dev valgrind unzip g++-mingw-w64-x86-64 gnuplot-nox fonts-freefont-otf \
    googletest wine wine64 python3
# Each step's heading says how long the run has taken so far.
step() {
    printf '== %s (after %dm%02ds)\n' "$1" $((SECONDS / 60)) $((SECONDS % 60))
}
# The GoogleTest suites run in the sanitized build below and, as Windows programs, under wine;
# the MATLAB build's step compiles the module as MATLAB does; the benchmarks are compiled in the
# sanitized build: this build leaves all three out.
scripts/build.sh -DSCOPEGATE_UNIT_SUITES=OFF -DSCOPEGATE_MATLAB_COMPILE_CHECK=OFF \
    -DSCOPEGATE_BENCH=OFF
# Three scripts per core: most of their time is the wall-clock waits the module makes (the
# inputs' settling after a first configure) and paced records, which leave the cores idle.
ctest --test-dir build --output-on-failure -j"$((3 * $(nproc)))"

# valgrind runs Octave on one core for minutes, and the fuzzer runs on one core for a minute:
# both run beside the steps below, which are mostly builds, and their reports are read at the
# end. Nothing below writes to build/ or build-fuzz/.
step "The Octave suite under valgrind's memcheck, and the gateway's fuzzer, started in the background"
valgrind_log=build/valgrind.log
# At the lowest priority, so that they take a core only when the builds leave one free.
nice -n 19 tests/octave/valgrind_check.sh build > "$valgrind_log" 2>&1 &
valgrind_pid=$!
fuzz_log=build/fuzz_step.log
nice -n 19 tests/fuzz/run_fuzz.sh 60 > "$fuzz_log" 2>&1 &
fuzz_pid=$!
# The Debian bullseye root too: debootstrap waits mostly for the mirror.
bullseye_log=build/bullseye_step.log
scripts/bullseye_proof.sh prepare > "$bullseye_log" 2>&1 &
bullseye_pid=$!
stop_background() {
    for pid in "$valgrind_pid" "$fuzz_pid" "$bullseye_pid"; do
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
}
trap stop_background EXIT

step "The C++ suites under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCOPEGATE_SANITIZE=ON \
    -DSCOPEGATE_HOST=none > /dev/null
cmake --build build-asan -j"$(nproc)" > /dev/null
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

step "The C++ suites that start a stream's worker, under ThreadSanitizer"
CC=clang CXX=clang++ cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCOPEGATE_TSAN=ON \
    -DSCOPEGATE_HOST=none > /dev/null
cmake --build build-tsan -j"$(nproc)" --target stream_thread_tests > /dev/null
# Any report fails the suite: every thread of this program runs the module's, the simulator's
# or the test host's code.
TSAN_OPTIONS="halt_on_error=1 exitcode=66" build-tsan/bin/stream_thread_tests

step "The module, the simulator and the C++ suites built for Windows, run under wine"
scripts/windows_tests.sh

step "The MATLAB build through CMake's FindMatlab, against a stand-in MATLAB installation"
tests/matlab/matlab_build_check.sh

step "build_scopegate.m under Octave's mex, against an SDK folder of its own"
tests/matlab/build_scopegate_check.sh

step "The ready-built MATLAB files for Windows and Linux, from their zips"
scripts/prebuilt_tests.sh

step "The zipped Linux file loaded in a Debian bullseye root (glibc 2.31), made in the background"
bullseye_failed=0
wait "$bullseye_pid" || bullseye_failed=1
cat "$bullseye_log"
[ "$bullseye_failed" -ne 0 ] || scripts/bullseye_proof.sh run || bullseye_failed=1

step "The gateway's fuzzer: its report"
fuzz_failed=0
wait "$fuzz_pid" || fuzz_failed=1
cat "$fuzz_log"
step "The Octave suite under valgrind's memcheck: its report"
valgrind_failed=0
wait "$valgrind_pid" || valgrind_failed=1
trap - EXIT
cat "$valgrind_log"
if [ "$fuzz_failed" -ne 0 ] || [ "$valgrind_failed" -ne 0 ] || [ "$bullseye_failed" -ne 0 ]; then
    exit 1
fi
step "Done"
