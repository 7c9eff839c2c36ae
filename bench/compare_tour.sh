#!/usr/bin/env bash
# Draws the review tour at a screen size with two builds and compares them
# picture by picture: bench/compare_tour.sh BEFORE_BINARY AFTER_BINARY [WxH]
# (each binary reads the resources beside it). Prints the worst pictures and
# fails when one differs by more than the tolerance (mean difference per
# colour channel, out of 255).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMENARY_BUILD_DIR:-$root/build}"
before="$1" after="$2" size="${3:-960x640}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$before" --tour "$out/before" --size "$size" --lang en >/dev/null
"$after" --tour "$out/after" --size "$size" --lang en >/dev/null
"$build/bench/snapshot_compare" "$out/before" "$out/after" --tolerance "${TOLERANCE:-4}"
