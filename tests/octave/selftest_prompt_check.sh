#!/usr/bin/env bash
# The interactive self-test's question about the jumpers, answered on standard input as a user
# types it: it comes before the first check; y runs the digital checks (the jumpers are in), n
# skips them with one line that says so. The cable is not unplugged: the reconnect check's own
# two prompts get empty lines, and its verdict is not looked at.
# Usage: selftest_prompt_check.sh <octave-cli> <folder of the MEX files>
set -uo pipefail
octave=$1
lib=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# From a folder of its own: a scopegate.m in the current folder would hide the MEX file.
cd "$work"
failed=0
question='Are DIO 0-7 wired to DIO 8-15 with jumpers (DIO 0 to DIO 8, DIO 1 to DIO 9, ... DIO 7 to DIO 15)? y/n: '

# answer <typed answer> <the lines of the digital checks expected>
answer() {
    local typed=$1 expected=$2 output
    output=$(printf '%s\n\n\n' "$typed" | "$octave" --quiet --norc --no-history \
        --no-window-system --eval "addpath('$lib'); dwfsim('reset');
            for pin = 0:7, dwfsim('dwire', pin, pin + 8, 'both'); end
            r = scopegate_selftest('', 'interactive');
            for k = find(~cellfun(@isempty, regexp({r.name}, '^(DIO|clock|digital)')))
              printf('result: %s: %s\n', r(k).name, r(k).status);
              if strcmp(r(k).status, 'skip'), printf('because: %s\n', r(k).detail); end
            end
            printf('released: %d\n', all(strcmp(dwfsim('state').digital.driver, 'input')));" 2>&1)
    local problems=""
    # The question, then (on the same line: the answer is not echoed) the first check.
    grep -qF "${question}  open and aio" <<< "$output" ||
        problems+="the question did not come before the first check; "
    [ "$(grep -E '^(result|because|released): ' <<< "$output")" == "$expected" ] ||
        problems+="other digital lines; "
    if [ -n "$problems" ]; then
        echo "answered '$typed': $problems"
        echo "$output" | tail -n 12
        failed=1
    fi
}

answer y "result: DIO 0-7 drive DIO 8-15: pass
result: DIO 8-15 drive DIO 0-7: pass
result: clock from DIO 0 on DIO 8: pass
released: 1"
answer n "result: digital pins: skip
because: you answered that DIO 0-7 are not wired to DIO 8-15, so the digital checks did not run
released: 1"
exit $failed
