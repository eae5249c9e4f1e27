#!/usr/bin/env bash
# Ctrl-C in the middle of a record, as a user gives it: starts a real octave-cli running
# interrupt_scenario.m, sends it SIGINT while its record-mode "in" runs (the simulated
# instrument paced to wall-clock time), and expects the script to catch
# Function:Error:Interrupted and then take a whole record, with Octave going on to the end.
# Usage: interrupt_check.sh <octave-cli> <folder of the MEX files> <folder of the scripts>
set -uo pipefail
octave=$1
lib=$(cd "$2" && pwd)
here=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
output="$work/output"
# From a folder of its own: a scopegate.m in the current folder would hide the MEX file.
cd "$work"

"$octave" --quiet --norc --no-history --no-window-system \
    --eval "addpath('$lib'); addpath('$here'); interrupt_scenario" > "$output" 2>&1 &
pid=$!
for _ in $(seq 600); do
    if grep -q '^recording$' "$output" || ! kill -0 "$pid" 2> /dev/null; then
        break
    fi
    sleep 0.1
done
# Well inside the record, which takes 20 s.
sleep 0.5
kill -INT "$pid" 2> /dev/null
wait "$pid"
status=$?

expected="record mode: 1
recording
cleanup
caught Function:Error:Interrupted: scopegate: The acquisition was interrupted by the user
stopped within 5 s: 1
last call: FDwfAnalogInConfigure(1, 0, 0)
acquisition state: 0
next in: 20000 samples, 0 NaN, 0 settings written"
if [ "$status" -ne 0 ] || [ "$(cat "$output")" != "$expected" ]; then
    echo "octave-cli ended with status $status; expected the output"
    echo "$expected"
    echo "--- got"
    cat "$output"
    exit 1
fi
echo "interrupted, caught, and the next acquisition whole"
