#!/usr/bin/env bash
# Runs the Octave suite once under valgrind's memcheck and fails on any error or definite leak
# that has a frame in scopegate.mex, dwfsim.mex or libdwfsim.so; what valgrind finds in
# Octave's own frames is Octave's, and only counted.
# Usage: tests/octave/valgrind_check.sh [build folder, default build]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lib=$(cd "${1:-build}/lib" && pwd)
work=$(mktemp -d)
report="$work/memcheck.xml"
trap 'rm -rf "$work"' EXIT
# From a folder of its own: a scopegate.m in the current folder would hide the MEX file.
cd "$work"

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --keep-debuginfo=yes --num-callers=40 \
    --xml=yes --xml-file="$report" \
    octave-cli --quiet --norc --no-history --no-window-system \
    --eval "addpath('$lib'); addpath('$here'); valgrind_suite"

# Each <error> record of the report, printed when one of its frames lies in our files.
awk '
    /<error>/ { record = ""; inside = 1; ++all }
    inside { record = record $0 "\n" }
    /<\/error>/ {
        inside = 0
        if (record ~ /(scopegate\.mex|dwfsim\.mex|libdwfsim\.so)<\/obj>/) { ++ours; print record }
    }
    END {
        printf "valgrind: %d findings in the module or the simulator, %d in Octave alone\n",
            ours, all - ours
        exit ours > 0
    }
' "$report"
