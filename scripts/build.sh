#!/usr/bin/env bash
# Installs what is missing, then configures and builds Lumenary into build/
# (or $LUMENARY_BUILD_DIR). Extra arguments go to CMake's configure step.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMENARY_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${LUMENARY_BUILD_TYPE:-RelWithDebInfo}" -DLUMENARY_WERROR=ON "$@" >/dev/null
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
cmake --build "$build" -j"$jobs"
