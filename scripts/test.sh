#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMENARY_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh" "$@"
jobs="$(nproc 2>/dev/null || echo 2)"
cd "$build"
ctest --output-on-failure -j"$jobs"
# The Debian package, unpacked into a scratch root and started from there.
bash "$root/scripts/package.sh"
# A short fuzz run of every reader (scripts/fuzz.sh 600 is the long one).
if command -v clang++ >/dev/null; then
  bash "$root/scripts/fuzz.sh" "${LUMENARY_FUZZ_SECONDS:-15}"
fi
# The web version in a real browser (LUMENARY_WEB_TEST=0 leaves it out of a
# quick local run; CI always runs it).
if [ "${LUMENARY_WEB_TEST:-1}" != 0 ] || [ -n "${CI:-}" ]; then
  LUMENARY_WEB_SKIP_NATIVE=1 bash "$root/scripts/web_test.sh"
fi
