#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMENARY_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" "$@"
jobs="$(nproc 2>/dev/null || echo 2)"
(cd "$build" && ctest --output-on-failure -j"$jobs")
# The web version in a real browser (LUMENARY_WEB_TEST=0 leaves it out of a
# quick local run; CI always runs it).
if [ "${LUMENARY_WEB_TEST:-1}" != 0 ] || [ -n "${CI:-}" ]; then
  LUMENARY_WEB_SKIP_NATIVE=1 bash "$root/scripts/web_test.sh"
fi
