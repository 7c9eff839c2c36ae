#!/usr/bin/env bash
# Builds Lumenary and prints the table of its costs against their floors
# (medians of interleaved runs; see bench/perf_table.cpp). The window rows
# run in a virtual display. Extra arguments go to lumenary_perf, e.g.
# --runs 15, --skip-window, --skip-walk.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMENARY_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
if [ -n "${DISPLAY:-}" ]; then
  "$build/bench/lumenary_perf" "$@"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/lumenary_perf" "$@"
fi
