#!/usr/bin/env bash
# Installs what the benchmarks need, builds the module, the test host and the benchmarks in
# build-bench/, and prints their figures as one table: the per-call cost in Octave, the
# readout on the C++ test host and in Octave beside its floors, dio, the logic analyzer's
# capture and the protocols' transfers in Octave beside theirs, the allocations and peak
# memory of each command, the stream's sustained rate, read cost and worker CPU time, and
# callgrind's instruction counts of the readout and of the digital commands.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_packages.sh cmake make g++ pkg-config octave liboctave-dev libgtest-dev \
    libgmock-dev valgrind

build=build-bench
mkdir -p "$build"
echo "Building in $build/ (log: $build/bench-build.log) ..." >&2
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build "$build" -j"$(nproc)" --target scopegate dwfsim_mex bench_empty bench_reject \
        bench_floor bench_digital_floor bench_readout_host bench_allocations_host \
        bench_stream_host bench_digital_host; } >"$build/bench-build.log" 2>&1; then
    tail -n 30 "$build/bench-build.log" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Octave: per-call cost and readout (one 3 s settling wait) ..." >&2
# Run from the build folder: the repository's scopegate.m (the help text) would otherwise
# shadow the MEX file.
(cd "$build" && octave-cli --quiet --norc --no-history --no-window-system --eval \
    "addpath('$PWD/lib'); addpath('$OLDPWD/bench'); octave_bench") >"$work/octave"

echo "Octave: dio, capture and the protocols ..." >&2
(cd "$build" && octave-cli --quiet --norc --no-history --no-window-system --eval \
    "addpath('$PWD/lib'); addpath('$OLDPWD/bench'); octave_digital_bench") >"$work/digital"

echo "C++ test host: readout, allocations and peak memory ..." >&2
"$build/bin/bench_readout_host" >"$work/readout"
"$build/bin/bench_allocations_host" >"$work/allocations"

echo "C++ test host: streaming (about 15 s of paced streams) ..." >&2
"$build/bin/bench_stream_host" >"$work/stream"

echo "C++ test host: the digital floors checked against the module's calls ..." >&2
"$build/bin/bench_digital_host"

echo "callgrind: instruction counts of the readout and the digital commands ..." >&2
sides=(module plain bare plain-host-arrays)
for size in single record; do
    for side in "${sides[@]}"; do
        valgrind --tool=callgrind --collect-atstart=no --toggle-collect='benchCounted*' \
            --callgrind-out-file="$work/callgrind.$side.$size" \
            "$build/bin/bench_readout_host" --instructions "$side" "$size" \
            >/dev/null 2>"$work/valgrind.$side.$size" &
    done
done
"$build/bin/bench_digital_host" --cases >"$work/digital-cases"
while IFS=$'\t' read -r case _; do
    for side in module plain; do
        valgrind --tool=callgrind --collect-atstart=no --toggle-collect='benchCounted*' \
            --callgrind-out-file="$work/callgrind.$side.$case" \
            "$build/bin/bench_digital_host" --instructions "$side" "$case" \
            >/dev/null 2>"$work/valgrind.$side.$case" &
    done
done <"$work/digital-cases"
wait
instructions() {
    awk '/^totals:/ { print $2 }' "$work/callgrind.$1.$2"
}
{
    printf 'section\tInstructions per call (callgrind, C++ test host)\n'
    for size in single record; do
        if [ "$size" = single ]; then
            what="in 12: 8192 samples x 2, single mode"
        else
            what="in 12: 1e6 samples x 2, record mode"
        fi
        printf 'figure\t%s\tIr\t%s\tplain loop, preallocated arrays\t%s\tscopegate through hostCall\n' \
            "$what" "$(instructions module $size)" "$(instructions plain $size)"
        printf 'figure\t\tIr\t%s\tplain loop into mxCreateDoubleMatrix arrays\t%s\tscopegate'"'"'s mexFunction alone\n' \
            "$(instructions bare $size)" "$(instructions plain-host-arrays $size)"
    done
    printf 'section\tInstructions per call of the digital commands (callgrind, C++ test host)\n'
    while IFS=$'\t' read -r case what; do
        printf 'figure\t%s\tIr\t%s\tthe same library calls into new results\t%s\tscopegate'"'"'s mexFunction alone\n' \
            "$what" "$(instructions module "$case")" "$(instructions plain "$case")"
    done <"$work/digital-cases"
} >"$work/instructions"

cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -n 1)
memory=$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
echo
echo "scopegate benchmarks on $cpu, $(nproc) CPUs, $memory"
cat "$work/octave" "$work/digital" "$work/readout" "$work/allocations" "$work/stream" "$work/instructions" |
    awk -f bench/format_table.awk
