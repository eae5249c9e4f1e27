#!/usr/bin/env bash
# The ready-built Linux file in an older userland: a Debian bullseye root (glibc 2.31) made by
# debootstrap in build-bullseye/, from the Debian mirror of this machine's own apt sources; the
# simulated library, the test host, the stand-ins of MATLAB's libraries and the load test built
# inside it with its own compiler; then scopegate.mexa64 from build-prebuilt-linux's zip loaded
# there by the load test (version, errors raised both ways, configure, out, in, a stream's
# start, read and stop, unload). Needs root (debootstrap, chroot); skipped otherwise.
#   scripts/bullseye_proof.sh prepare   the root and the build inside it
#   scripts/bullseye_proof.sh run       the zipped file loaded there (after scripts/prebuilt_tests.sh)
#   scripts/bullseye_proof.sh           both
set -euo pipefail
cd "$(dirname "$0")/.."
phase=${1:-all}
folder=build-bullseye
root=$folder/root

if [ "$(id -u)" -ne 0 ]; then
    echo "Skipped: the proof in a Debian bullseye root needs root, for debootstrap and chroot"
    exit 0
fi

# The Debian archive of the apt sources, one-line (.list) or deb822 (.sources): the first "deb"
# entry for this machine's own release (bookworm, say), whose mirror keeps the older ones too.
debian_mirror() {
    local release file
    release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        awk -v release="$release" '$1 == "deb" {
                i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                if ($(i + 1) == release) { print $i; exit } }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk -v release="$release" 'BEGIN { RS = ""; FS = "\n" }
             { types = uris = suites = ""; enabled = 1
               for (k = 1; k <= NF; k++) {
                   if ($k ~ /^Types:/) types = $k
                   if ($k ~ /^URIs:/) uris = $k
                   if ($k ~ /^Suites:/) suites = $k
                   if ($k ~ /^Enabled: *no/) enabled = 0
               }
               split(uris, uri, " ")
               if (enabled && types ~ /[: ]deb( |$)/ && (suites " ") ~ (" " release " ") &&
                   uri[2] != "") { print uri[2]; exit } }' "$file"
    done
}

in_root() {
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 chroot "$root" "$@"
}

prepare() {
    scripts/ensure_packages.sh debootstrap wget
    local mirror
    mirror=$(debian_mirror | head -n 1)
    if [ -z "$mirror" ]; then
        echo "FAILED: no Debian archive for this machine's release in /etc/apt/sources.list or" \
            "/etc/apt/sources.list.d" >&2
        exit 1
    fi
    # A mirror that no longer has bullseye fails this proof, not passes it.
    local status=0
    wget -q -O /dev/null "$mirror/dists/bullseye/Release" || status=$?
    if [ "$status" -eq 8 ]; then
        echo "FAILED: Debian bullseye has left the mirror $mirror ($mirror/dists/bullseye/Release" \
            "is not there): the proof in an older userland needs another old Debian release" >&2
        exit 1
    elif [ "$status" -ne 0 ]; then
        echo "FAILED: the mirror $mirror does not answer (wget exit $status)" >&2
        exit 1
    fi
    # A root made whole by an earlier run is used again; one cut short is made anew.
    if [ ! -f "$root/.complete" ]; then
        rm -rf "$root"
        mkdir -p "$folder"
        echo "Making a Debian bullseye root from $mirror"
        if ! debootstrap --variant=minbase --include=g++,make,cmake,libgtest-dev,libgmock-dev bullseye \
            "$root" "$mirror" > "$folder/debootstrap.log" 2>&1; then
            tail -n 20 "$folder/debootstrap.log" >&2
            echo "FAILED: debootstrap of bullseye from $mirror (log: $folder/debootstrap.log)" >&2
            exit 1
        fi
        touch "$root/.complete"
    fi
    in_root sh -c 'ldd --version | head -n 1; g++ --version | head -n 1'

    # The sources as they stand, without this checkout's build folders.
    rm -rf "$root/src"
    mkdir -p "$root/src"
    tar -c --exclude='./build' --exclude='./build-*' --exclude='./.git' . | tar -x -C "$root/src"
    # CMake 3.18's FindGTest knows no GTest::gtest_main; GoogleTest's own package file does.
    in_root cmake -S /src -B /build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSCOPEGATE_HOST=matlab-prebuilt -DCMAKE_FIND_PACKAGE_PREFER_CONFIG=ON \
        -DSCOPEGATE_LOAD_TEST_MODULE=/zip/scopegate/scopegate.mexa64 > /dev/null
    in_root cmake --build /build -j"$(nproc)" --target prebuilt_load_tests > /dev/null
    echo "The bullseye root and the build inside it took ${SECONDS}s"
}

run() {
    local zips=(build-prebuilt-linux/scopegate-*-Linux-x86_64-matlab.zip)
    local zip=${zips[0]}
    if [ ! -f "$zip" ] || [ ! -x "$root/build/bin/prebuilt_load_tests" ]; then
        echo "FAILED: run scripts/prebuilt_tests.sh and '$0 prepare' first" >&2
        exit 1
    fi
    rm -rf "$root/zip"
    mkdir -p "$root/zip"
    cmake -E chdir "$root/zip" cmake -E tar xf "$PWD/$zip"
    echo "Loading scopegate.mexa64 of $zip in the bullseye root"
    in_root /build/bin/prebuilt_load_tests
    echo "The load test in the bullseye root took ${SECONDS}s"
}

case "$phase" in
prepare) prepare ;;
run) run ;;
all) prepare && run ;;
*)
    echo "usage: $0 [prepare|run]" >&2
    exit 2
    ;;
esac
