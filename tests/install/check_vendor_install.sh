#!/usr/bin/env bash
# The install of a module built against the vendor library where DWF_ROOT names it: the
# installed MEX file must keep that library's folder on its run-time path beside its own
# folder, so that it finds the library as the built one does. The vendor library is stood for
# by a copy of libdwfsim named libdwf.so; nothing is run, only the run-time path is read.
# Usage: check_vendor_install.sh <source folder> <libdwfsim>
set -euo pipefail
source=$(cd "$1" && pwd) simulator=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/sdk/lib"
cp "$simulator" "$work/sdk/lib/libdwf.so"
cmake -S "$source" -B "$work/build" -DSCOPEGATE_HOST=octave -DSCOPEGATE_INSTRUMENT=sdk \
    -DSCOPEGATE_TESTS=OFF -DDWF_ROOT="$work/sdk" > "$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configuring the vendor build"; }
cmake --build "$work/build" --target scopegate > "$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "building the vendor build"; }
cmake --install "$work/build" --prefix "$work/prefix" > "$work/install.log"
runpath=$(readelf -d "$work/prefix/scopegate/scopegate.mex" |
    sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
[ "$runpath" = "$work/sdk/lib:\$ORIGIN" ] ||
    fail "the installed scopegate.mex has the run path '$runpath', not '$work/sdk/lib:\$ORIGIN'"
echo "installed vendor build: run path $runpath"
