#!/usr/bin/env bash
# Builds the release configuration in build/pkg with Debian's hardening flags and makes the
# Debian package from it; checks the desktop entry, the AppStream record and the package
# (lintian fails on errors), lists what the package holds and needs, and, from the package
# unpacked, that the program answers --version and that the desktop knows flarmcfg.txt as its
# type. With --try-install it also installs the package with apt-get (as root, or through
# sudo), checks the same on the installed files, starts the program offscreen for a moment and
# removes the package again.
set -euo pipefail
cd "$(dirname "$0")/.."

try_install=false
if [[ ${1:-} == --try-install ]]; then
    try_install=true
elif [[ $# -gt 0 ]]; then
    echo "usage: $0 [--try-install]" >&2
    exit 2
fi
fail() {
    echo "$*" >&2
    exit 1
}

bash scripts/install-deps.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset release -B build/pkg -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build/pkg
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/pkg/CMakeCache.txt)

desktop-file-validate resources/example.varnix.VarnixTool.desktop
metainfo=build/pkg/ui/example.varnix.VarnixTool.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream record does not name version $version"

rm -rf build/pkg/package
(cd build/pkg && cpack -G DEB -B package >/dev/null)
deb=$(ls build/pkg/package/*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends
[[ $(dpkg-deb --field "$deb" Version) == "$version"-* ]] ||
    fail "the package's version is not $version"
# A description given as several strings would reach the control file as a list, its parts
# joined by semicolons where the strings met ("flight ;logger").
if dpkg-deb --field "$deb" Description | grep -Eq ' ;|^ *;'; then
    fail "stray semicolon in the package's description"
fi
contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v '/$')
echo "$contents"

# Every file that makes the program a desktop application and a Debian package must be in it.
for path in ./usr/bin/varnix-tool \
    ./usr/share/applications/example.varnix.VarnixTool.desktop \
    ./usr/share/metainfo/example.varnix.VarnixTool.metainfo.xml \
    ./usr/share/mime/packages/example.varnix.VarnixTool.xml \
    ./usr/share/icons/hicolor/32x32/apps/example.varnix.VarnixTool.png \
    ./usr/share/icons/hicolor/scalable/apps/example.varnix.VarnixTool.svg \
    ./usr/share/man/man1/varnix-tool.1.gz \
    ./usr/share/doc/varnix-tool/copyright \
    ./usr/share/doc/varnix-tool/changelog.Debian.gz; do
    grep -qx "$path" <<<"$contents" || fail "missing from the package: $path"
done

# Errors fail the run; the warnings that remain, and why, are in docs/packaging.md.
echo "== lintian"
lintian --fail-on error --display-info "$deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/files"
for name in flarmcfg.txt FLARMCFG.TXT; do
    printf '$PFLAC,S,BAUD,2\r\n' >"$scratch/files/$name"
done

# What the desktop makes of the program installed under $1 (/usr, or the unpacked package).
# Without a desktop session xdg-mime asks file(1), which reads only the contents; GNOME's road
# (gio) reads the shared MIME database as file managers do.
mime_type() {
    XDG_DATA_DIRS="$1/share:/usr/share" XDG_CURRENT_DESKTOP=GNOME \
        xdg-mime query filetype "$scratch/files/$2"
}
check_desktop_use() {
    local prefix=$1 shown name type
    # From PATH and without a display, as a user in a terminal would ask.
    shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$prefix/bin:$PATH" \
        varnix-tool --version) || true
    [[ $shown == "Varnix-Tool $version" ]] || fail "varnix-tool --version says: $shown"
    for name in flarmcfg.txt FLARMCFG.TXT; do
        type=$(mime_type "$prefix" "$name") || true
        [[ $type == application/x-flarm-config ]] || fail "$name is taken for $type"
    done
    # What a double click on such a file starts.
    type=$(XDG_DATA_DIRS="$prefix/share:/usr/share" \
        xdg-mime query default application/x-flarm-config) || true
    [[ $type == example.varnix.VarnixTool.desktop ]] || fail "flarmcfg.txt opens with: $type"
    echo "under $prefix: $shown; flarmcfg.txt and FLARMCFG.TXT are application/x-flarm-config," \
        "opened by $type"
}

echo "== unpacked"
dpkg-deb -x "$deb" "$scratch/root"
XDG_DATA_DIRS="$scratch/root/usr/share" update-mime-database "$scratch/root/usr/share/mime"
update-desktop-database "$scratch/root/usr/share/applications"
check_desktop_use "$scratch/root/usr"

if $try_install; then
    echo "== installed"
    sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get install -y -qq "./$deb" >/dev/null
    [[ $(command -v varnix-tool) == /usr/bin/varnix-tool ]] || fail "varnix-tool is not on PATH"
    if [[ $(mime_type /usr flarmcfg.txt) != application/x-flarm-config ]]; then
        echo "the MIME database was not updated on installation; updating it"
        "${sudo[@]}" update-mime-database /usr/share/mime
    fi
    if ! grep -qs '^application/x-flarm-config=' /usr/share/applications/mimeinfo.cache; then
        echo "the desktop entries' MIME cache was not updated on installation; updating it"
        "${sudo[@]}" update-desktop-database /usr/share/applications
    fi
    check_desktop_use /usr
    # The program shows its window and waits; still running after three seconds means it started.
    status=0
    QT_QPA_PLATFORM=offscreen timeout 3 varnix-tool "$scratch/files/flarmcfg.txt" || status=$?
    "${sudo[@]}" apt-get remove -y -qq varnix-tool >/dev/null
    [[ $status -eq 124 ]] || fail "the installed program ended early with status $status"
    echo "installed, checked, started and removed again"
fi
