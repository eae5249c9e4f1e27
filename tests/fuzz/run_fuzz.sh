#!/usr/bin/env bash
# Builds the gateway's fuzzer with clang in build-fuzz and runs it for a bounded time, starting
# from the corpus kept in tests/fuzz/corpus (which it reads only). A crash, a sanitizer finding,
# a leak or a broken invariant fails, and the input that did it is left in build-fuzz/.
# Usage: tests/fuzz/run_fuzz.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSCOPEGATE_FUZZ=ON -DSCOPEGATE_HOST=none > /dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_gateway > /dev/null
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
log=build-fuzz/fuzz.log
if ! build-fuzz/bin/fuzz_gateway -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/ "$found" tests/fuzz/corpus > "$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: failed; the input is in build-fuzz/, the whole output in $log" >&2
    exit 1
fi
grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added|stat::peak_rss_mb)' "$log"
grep -E '^#[0-9]+' "$log" | tail -n 1
