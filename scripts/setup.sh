#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Lumenary needs.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config git
  # engine base
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # libraries
  nlohmann-json3-dev libunibreak-dev libpng-dev
  # artwork generator (JPEG and PNG photos are read through gdk-pixbuf, WebP through libwebp,
  # written through libjpeg)
  libcairo2-dev librsvg2-dev libgdk-pixbuf-2.0-dev libjpeg-dev libwebp-dev libfreetype-dev
  # WebP photos (the educational suite ships its photos as WebP) and python3 to unpack its bundles
  webp-pixbuf-loader python3
  # tests and benchmarks; clang's libFuzzer for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
  # the Debian package and the checks of its desktop entry and metainfo
  file desktop-file-utils appstream
  # fonts the app ships
  fonts-open-sans fonts-dosis fonts-comfortaa fonts-dseg fonts-lato fonts-dejavu-core fonts-noto-cjk
  # a real window on a machine without a display
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $sudo_cmd apt-get update -qq -o DPkg::Lock::Timeout=900
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=900 "${missing[@]}"
else
  echo "setup: all packages present"
fi

# Freely licensed photographs that the artwork generator crops and grades
# (artwork/CREDITS.md names each file, author and licence). The packages are
# unpacked, not installed, so none of their dependencies comes along; a marker
# per package and version keeps this step from running twice.
photo_dir="${LUMENARY_PHOTOS:-/var/cache/lumenary-photos}"
photo_packages=(plasma-workspace-wallpapers lomiri-wallpapers-16.04 lomiri-wallpapers-20.04 mate-backgrounds kstars-data python3-skimage)
# Portraits, night scenes and landscapes for the people and creative tips.
photo_packages+=(python-matplotlib-data lxqt-themes palapeli-data gcompris-qt-data)
# Places and animals for the travel and wildlife tips.
photo_packages+=(tuxpaint-data)
# A ballpark, a surfer and a game of pool for the sports tips.
photo_packages+=(scratch gnome-control-center-data kphotoalbum)
# Children playing in a river, from a lightbox plugin's example album.
photo_packages+=(libjs-jquery-colorbox)
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
for p in "${photo_packages[@]}"; do
  version="$(apt-cache policy "$p" 2>/dev/null | awk '/Candidate:/ {print $2}')"
  if [ -z "$version" ] || [ "$version" = "(none)" ]; then
    $sudo_cmd apt-get update -qq -o DPkg::Lock::Timeout=900
    version="$(apt-cache policy "$p" | awk '/Candidate:/ {print $2}')"
  fi
  marker="$photo_dir/.unpacked-$p"
  if [ -f "$marker" ] && [ "$(cat "$marker")" = "$version" ]; then
    continue
  fi
  echo "setup: unpacking the photos of $p $version into $photo_dir"
  download="$(mktemp -d)"
  chmod a+rwx "$download"  # apt fetches as its own unprivileged user
  (cd "$download" && apt-get download -qq "$p=$version")
  $sudo_cmd mkdir -p "$photo_dir"
  $sudo_cmd dpkg-deb -x "$download"/*.deb "$photo_dir"
  echo "$version" | $sudo_cmd tee "$marker" >/dev/null
  rm -rf "$download"
done

# The educational suite keeps its photos inside compiled Qt resource bundles;
# copy out the folders of three of them (musicians, monuments, hands).
bundles="$photo_dir/usr/share/gcompris-qt/rcc"
unpacked="$photo_dir/usr/share/gcompris-qt/resources"
bundle_marker="$unpacked/.from-$(cat "$photo_dir/.unpacked-gcompris-qt-data")"
if [ ! -f "$bundle_marker" ]; then
  for folder in explore_world_music/resource/music explore_monuments/resource leftright/resource; do
    bundle="${folder%%/*}"
    $sudo_cmd python3 "$(dirname "${BASH_SOURCE[0]}")/qrc_extract.py" "$bundles/$bundle.rcc" "$unpacked" "gcompris/src/activities/$folder"
  done
  $sudo_cmd touch "$bundle_marker"
fi
