#!/usr/bin/env bash
# Builds scopegate the way a MATLAB user does with CMake (FindMatlab and matlab_add_mex),
# against a stand-in MATLAB installation made here from Octave's headers and libraries, in
# build-matlab/. Checks that scopegate.mexa64 exports mexFunction alone, that the help text
# lies beside it, that it answers when Octave (whose libraries the stand-in links) loads it, and
# that an interrupt the stand-in's libut reports stops "in" and goes back to the host; and that
# without libut the configure step warns and the module is built without asking.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-matlab
standin="$PWD/$build/matlab-standin"
tests/matlab/make_standin.sh "$standin"
# Unoptimised and without debug information: the module is checked and run briefly here, and
# the ready-built files' step builds it optimised.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= -DCMAKE_C_FLAGS_DEBUG= \
    -DSCOPEGATE_HOST=matlab \
    -DMatlab_ROOT_DIR="$standin" -DSCOPEGATE_TESTS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" > /dev/null

module="$build/lib/scopegate.mexa64"
exported=$(nm -D --defined-only "$module" | awk '{print $3}')
if [ "$exported" != "mexFunction" ]; then
    echo "$module exports: $exported (only mexFunction expected)" >&2
    exit 1
fi
cmp scopegate.m "$build/lib/scopegate.m"
if ! nm -D --undefined-only "$module" | grep -q utIsInterruptPending; then
    echo "$module does not ask libut's utIsInterruptPending for Ctrl-C" >&2
    exit 1
fi

# Octave loads MEX files by its own extension; it runs in that folder, away from the help text
# in this one, which would shadow the MEX file.
mkdir -p "$build/octave"
ln -sf "$PWD/$module" "$build/octave/scopegate.mex"
(cd "$build/octave" && octave-cli --quiet --norc --no-history --no-window-system --eval "
    try
        scopegate('in', 3);
        error('scopegate(''in'', 3) was accepted');
    catch failure
        assert(strcmp(failure.identifier, 'Value:error'), failure.identifier);
        assert(~isempty(strfind(failure.message, 'Position: 219')), failure.message);
    end
    scopegate('out', 1, 1.5);
    scopegate('configure', 100, 1e6, 2.5, 'decimate');
    x = scopegate('in', 1);
    assert(isequal(size(x), [100 1]) && abs(mean(x) - 1.5) < 1e-3, 'in 1 returned no 1.5 V');")

# Ctrl-C under MATLAB, through the stand-in libut, whose 3rd question answers yes: a script that
# retries "in" inside try/catch must stop there, past its catch, with no samples, as on MATLAB's
# own interrupt handed back; the next command's "in" must then run whole (a module that read
# the answer the wrong way round would stop that one too). Octave goes on to the next command.
interrupted=$(cd "$build/octave" && SCOPEGATE_STANDIN_INTERRUPT_AT=3 timeout 60 \
    octave-cli --quiet --norc --no-history --no-window-system 2>&1 <<'COMMANDS'
scopegate('configure', 20000, 1e5, 2.5, 'decimate');
tries = 0;
unwind_protect
  while tries < 3
    tries = tries + 1;
    try
      x = scopegate('in', 1);
      printf('not interrupted: %d samples\n', numel(x));
    catch err
      printf('caught %s\n', err.identifier);
    end
  end
  printf('the loop ran on\n');
unwind_protect_cleanup
  printf('stopped after %d tries with %dx%d samples\n', tries, size(x));
end_unwind_protect
x = scopegate('in', 1);
printf('next in: %d samples, %d NaN\n', numel(x), sum(isnan(x)));
COMMANDS
)
expected="stopped after 1 tries with 0x0 samples
next in: 20000 samples, 0 NaN"
if [ "$interrupted" != "$expected" ]; then
    printf 'with the stand-in interrupting at its 3rd question, expected\n%s\n--- got\n%s\n' \
        "$expected" "$interrupted" >&2
    exit 1
fi
echo "MATLAB build with the stand-in: $module exports mexFunction alone, scopegate.m beside it, runs in Octave, stops on the interrupt and hands it back"

# A MATLAB installation without libut: the configure step warns that Ctrl-C cannot stop a long
# "in", and the module is built without asking for it (and so without needing libut).
standin_without_ut="$PWD/$build/matlab-standin-without-ut"
tests/matlab/make_standin.sh "$standin_without_ut"
rm "$standin_without_ut/bin/glnxa64/libut.so"
# Read with nm only, never run: built without optimisation or debug information.
configured=$(cmake -S . -B "$build-without-ut" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= \
    -DCMAKE_C_FLAGS_DEBUG= \
    -DSCOPEGATE_HOST=matlab -DMatlab_ROOT_DIR="$standin_without_ut" -DSCOPEGATE_TESTS=OFF 2>&1)
if ! tr -s " \n" "  " <<< "$configured" | grep -q "so Ctrl-C cannot stop a long \"in\""; then
    echo "no warning about Ctrl-C when libut is missing:" >&2
    echo "$configured" >&2
    exit 1
fi
cmake --build "$build-without-ut" -j"$(nproc)" > /dev/null
if nm -D --undefined-only "$build-without-ut/lib/scopegate.mexa64" | grep -q utIsInterruptPending; then
    echo "built without libut, the module still asks utIsInterruptPending" >&2
    exit 1
fi
echo "MATLAB build without libut: warned, built without asking for Ctrl-C"
