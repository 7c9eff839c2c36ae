#!/usr/bin/env bash
# Makes the Debian package from a build (build/ or $LUMENARY_BUILD_DIR) and
# checks it as a user would get it: its desktop entry and metainfo are valid,
# and the app unpacked into a scratch root starts headless from there and
# finds its resources. Prints the package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMENARY_BUILD_DIR:-$root/build}"
cd "$build"
rm -f lumenary_*.deb
cpack -G DEB >/dev/null 2>&1 || { echo "package: cpack failed" >&2; cpack -G DEB; exit 1; }
deb="$(ls "$build"/lumenary_*.deb)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# Unpacked, not installed: the machine's own packages stay as they are, and the
# app must find everything from where it lies.
dpkg-deb -x "$deb" "$scratch/root"
app_id=org.lumenary.Lumenary
for f in usr/bin/lumenary usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$app_id.svg usr/share/lumenary/strings/en.json; do
  [ -e "$scratch/root/$f" ] || { echo "package: $f is missing" >&2; exit 1; }
done
desktop-file-validate "$scratch/root/usr/share/applications/$app_id.desktop" >/dev/null
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "package: no dependency on SDL2" >&2; exit 1; }
# The mixer is opened at the first sound, so no linker records it.
dpkg-deb -f "$deb" Depends | grep -q libsdl2-mixer || { echo "package: no dependency on the mixer" >&2; exit 1; }
# The text library is opened by the app itself too, as it starts.
dpkg-deb -f "$deb" Depends | grep -q libsdl2-ttf || { echo "package: no dependency on the text library" >&2; exit 1; }
mkdir -p "$scratch/docs"
out="$(printf 'print scene\ngoto aperture1\nprint images\nquit\n' |
  "$scratch/root/usr/bin/lumenary" --headless --docs "$scratch/docs" --script - 2>&1)"
echo "$out" | grep -q '^scene: startscreen$' || { echo "package: the unpacked app did not start: $out" >&2; exit 1; }
echo "$out" | grep -q '^image: images/' || { echo "package: the unpacked app shows no pictures: $out" >&2; exit 1; }
[ -s "$scratch/docs/history.dat" ] || { echo "package: the unpacked app stored nothing" >&2; exit 1; }
echo "package: $deb ($(du -h "$deb" | cut -f1)) unpacks and runs"
