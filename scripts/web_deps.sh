#!/usr/bin/env bash
# Builds the libraries the web version links (SDL2, SDL2_image with its own
# PNG and JPEG decoders, SDL2_ttf with FreeType, SDL2_mixer with WAVE only,
# libunibreak) for WebAssembly from Debian's source packages, with Debian's
# emscripten. The result is kept in a folder named after the emscripten
# version, the source versions and this script, so a second run returns at
# once. Prints the folder (the install prefix) on its last line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="$(nproc 2>/dev/null || echo 2)"
cache="${LUMENARY_WEB_DEPS:-/var/cache/lumenary-web-deps}"

# Source packages, and the files of each that are needed. libunibreak's own
# source package is not in the archive; EFL carries the library's sources
# unchanged, so they are taken from there.
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype efl)
versions=""
for p in "${sources[@]}"; do
  v="$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2}' | head -1 || true)"
  if [ -z "$v" ]; then
    echo "web-deps: no source package $p (is the deb-src entry there? run scripts/web_setup.sh)" >&2
    exit 1
  fi
  versions+="$p=$v "
done
json="$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)"
versions+="nlohmann-json3-dev=$json"
key="$( (emcc --version | head -1; echo "$versions"; cat "$0") | sha256sum | cut -c1-16)"
prefix="$cache/$key"
if [ -f "$prefix/.built" ]; then
  echo "web-deps: cached in $prefix" >&2
  echo "$prefix"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod a+rwx "$work"  # apt fetches as its own unprivileged user
echo "web-deps: building $versions" >&2
(cd "$work" && apt-get source --download-only -qq "${sources[@]}" >&2)
cd "$work"
tar -xf libsdl2_*.orig.tar.gz
tar -xf libsdl2-image_*.orig.tar.gz
tar -xf libsdl2-ttf_*.orig.tar.xz
tar -xf libsdl2-mixer_*.orig.tar.xz
tar -xf freetype_*+dfsg.orig.tar.xz
tar -xJf efl_*.orig.tar.xz --wildcards '*/src/static_libs/libunibreak/*'
rm -f ./*.tar.*

# Built straight into the cache folder (the libraries' pkg-config files name
# it); the marker written last tells a complete build from an interrupted one.
stage="$prefix"
rm -rf "$prefix"
mkdir -p "$prefix"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG"
  -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DCMAKE_FIND_ROOT_PATH="$stage"
  -DBUILD_SHARED_LIBS=OFF)
build() {  # build NAME SOURCE-DIR CMAKE-ARGS...
  local name="$1" src="$2"
  shift 2
  echo "web-deps: $name (at ${SECONDS}s)" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1
}

# One thread: the web build runs on the page's main thread.
build sdl2 SDL2-* -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OPENGL=OFF -DSDL_CCACHE=OFF
build freetype freetype-* -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-image SDL2_image-* -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG_SAVE=OFF \
  -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
  -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
build sdl2-ttf SDL2_ttf-* -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build sdl2-mixer SDL2_mixer-* -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

echo "web-deps: libunibreak" >&2
ub="$(echo "$work"/efl-*/src/static_libs/libunibreak)"
objs=()
for c in unibreakbase unibreakdef linebreak linebreakdata linebreakdef wordbreak graphemebreak emojidef; do
  emcc -O2 -c "$ub/$c.c" -I"$ub" -o "$work/ub-$c.o" &
  objs+=("$work/ub-$c.o")
done
wait
emar rcs "$stage/lib/libunibreak.a" "${objs[@]}"
cp "$ub"/{unibreakbase,unibreakdef,linebreak,linebreakdef,wordbreak,wordbreakdef,graphemebreak,graphemebreakdef}.h \
  "$stage/include/"

# pkg-config files for what the libraries' own builds leave without one.
mkdir -p "$stage/lib/pkgconfig"
for lib in SDL2_image SDL2_ttf SDL2_mixer; do
  extra=""
  [ "$lib" = SDL2_ttf ] && extra=" -lfreetype"
  cat >"$stage/lib/pkgconfig/$lib.pc" <<EOF
prefix=$prefix
Name: $lib
Description: $lib for the web
Version: 2
Requires: sdl2
Cflags: -I\${prefix}/include/SDL2
Libs: -L\${prefix}/lib -l$lib$extra
EOF
done
cat >"$stage/lib/pkgconfig/libunibreak.pc" <<EOF
prefix=$prefix
Name: libunibreak
Description: line breaking library for Unicode
Version: 4
Cflags: -I\${prefix}/include
Libs: -L\${prefix}/lib -lunibreak
EOF

# The JSON library is headers only: a copy, so that the web build never
# reads the host's include folder.
cp -r /usr/include/nlohmann "$stage/include/"
mkdir -p "$stage/lib/cmake/nlohmann_json"
cat >"$stage/lib/cmake/nlohmann_json/nlohmann_jsonConfig.cmake" <<EOF
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "$prefix/include")
EOF
echo "set(PACKAGE_VERSION ${json%%-*})
set(PACKAGE_VERSION_COMPATIBLE TRUE)" >"$stage/lib/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake"

echo "$versions" >"$stage/.built"
echo "web-deps: built into $prefix in ${SECONDS}s" >&2
echo "$prefix"
