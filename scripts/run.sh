#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lumenary in a window.
# Arguments go to the app (e.g. --lang de, --platform Android, --size 1136x640).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "${LUMENARY_BUILD_DIR:-$root/build}/lumenary" "$@"
