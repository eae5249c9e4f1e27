#!/usr/bin/env bash
# Builds scopegate with build_scopegate.m under Octave's own mex, against an SDK folder made
# here whose lib/libdwf.so is the simulated instrument, in build-matlab/build_scopegate/.
# Checks that the MEX file carries the path to that folder, so that it finds the library and
# works without LD_LIBRARY_PATH, and that the help text lies beside it.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=$PWD
work="$here/build-matlab/build_scopegate"
rm -rf "$work"
mkdir -p "$work/sdk/lib" "$work/run"

# The vendor's library as the simulator stands for it: libdwf.so, exporting what it exports.
# The stand-in SDK's library, compiled file by file on every core, without optimisation: what
# is checked here is the build of the module, not the library's speed.
mkdir -p "$work/sdk/objects"
ls simulator/*.cpp simulator/*/*.cpp | grep -v dwfsim_mex |
    xargs -P "$(nproc)" -I{} sh -c 'g++ -std=c++17 -O0 -fPIC -I. -fvisibility=hidden -c {} \
        -o "$0/$(echo {} | tr / _).o"' "$work/sdk/objects"
g++ -shared -Wl,--version-script=simulator/exports.map -o "$work/sdk/lib/libdwf.so" \
    "$work"/sdk/objects/*.o

octave() {
    (cd "$work/run" && env -u LD_LIBRARY_PATH octave-cli --quiet --norc --no-history \
        --no-window-system --eval "$1")
}
# Octave's mex takes CXXFLAGS from the environment: the module unoptimised, for the same reason.
if ! CXXFLAGS=-O0 octave "addpath('$here'); build_scopegate('$work/sdk', '$work/out');" \
    > "$work/build.log" 2>&1
then
    cat "$work/build.log" >&2
    exit 1
fi

if ! readelf -d "$work/out/scopegate.mex" | grep -q "R.*PATH.*\[$work/sdk/lib\]"; then
    echo "build_scopegate gave scopegate.mex no path to $work/sdk/lib" >&2
    readelf -d "$work/out/scopegate.mex" | grep -i path >&2 || true
    exit 1
fi
cmp scopegate.m "$work/out/scopegate.m"
octave "
    addpath('$work/out');
    scopegate('out', 1, 2);
    try
        scopegate('in', 3);
        error('scopegate(''in'', 3) was accepted');
    catch failure
        assert(strcmp(failure.identifier, 'Value:error'), failure.identifier);
    end"
echo "build_scopegate under Octave's mex: scopegate.mex finds $work/sdk/lib/libdwf.so by its path"
