#!/usr/bin/env bash
# Checks the desktop entry and the AppStream record, builds the release configuration in
# build/pkg and makes the Debian package from it, then lists what the package holds and needs.
# With --try-install (as root) it also installs the package with apt-get, starts the program
# offscreen for a moment and removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."

try_install=false
if [[ ${1:-} == --try-install ]]; then
    try_install=true
elif [[ $# -gt 0 ]]; then
    echo "usage: $0 [--try-install]" >&2
    exit 2
fi

bash scripts/install-deps.sh
desktop-file-validate resources/example.varnix.VarnixTool.desktop
appstreamcli validate --no-net --pedantic resources/example.varnix.VarnixTool.metainfo.xml

cmake --preset release -B build/pkg -DBUILD_TESTING=OFF >/dev/null
cmake --build build/pkg
rm -rf build/pkg/package
(cd build/pkg && cpack -G DEB -B package >/dev/null)
deb=$(ls build/pkg/package/*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v '/$'

# Every file that makes the program a desktop application must be in the package.
for path in ./usr/bin/varnix-tool \
    ./usr/share/applications/example.varnix.VarnixTool.desktop \
    ./usr/share/metainfo/example.varnix.VarnixTool.metainfo.xml \
    ./usr/share/icons/hicolor/32x32/apps/example.varnix.VarnixTool.png \
    ./usr/share/icons/hicolor/scalable/apps/example.varnix.VarnixTool.svg; do
    dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -qx "$path" ||
        { echo "missing from the package: $path" >&2; exit 1; }
done

if $try_install; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq "./$deb" >/dev/null
    # The program shows its window and waits; still running after three seconds means it started.
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 varnix-tool || status=$?
    apt-get remove -y -qq varnix-tool >/dev/null
    if [[ $status -ne 124 ]]; then
        echo "the installed program ended early with status $status" >&2
        exit 1
    fi
    echo "installed, started and removed again"
fi
