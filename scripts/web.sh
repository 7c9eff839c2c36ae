#!/usr/bin/env bash
# The web version: installs what is missing, builds it into build-web/site/
# and serves it on http://localhost:8080 (any static web server serves that
# folder in production). `--build-only` stops after the build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
native="${LUMENARY_BUILD_DIR:-$root/build}"
out="$root/build-web"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"

bash "$root/scripts/web_setup.sh"
# The pictures, sounds and data come from the desktop build (its artwork
# generator draws them); its program also tells which pictures each scene draws.
if [ "${LUMENARY_WEB_SKIP_NATIVE:-}" != 1 ]; then
  bash "$root/scripts/build.sh"
fi
prefix="$(bash "$root/scripts/web_deps.sh" | tail -1)"

PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emcmake cmake -S "$root" -B "$out/cmake" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$out/cmake" --target lumenary -j"$jobs"

pictures="$out/tour/pictures.json"
if [ ! -f "$pictures" ] || [ "$native/lumenary" -nt "$pictures" ] || [ -n "$(find "$native/resources" -newer "$pictures" -print -quit)" ]; then
  rm -rf "$out/tour"
  "$native/lumenary" --tour "$out/tour" >/dev/null
fi
/usr/bin/python3 "$root/web/package.py" --resources "$native/resources" --module "$out/cmake" --pictures "$pictures" \
  --source "$root" --icons "$native/resources/web-icons" --out "$out/site" --cache "$out/picture-cache" --jobs "$jobs"
echo "web: built $out/site"

if [ "${1:-}" != "--build-only" ]; then
  echo "web: serving on http://localhost:8080 (Ctrl-C ends)"
  exec /usr/bin/python3 -m http.server 8080 --bind 127.0.0.1 --directory "$out/site"
fi
