#!/usr/bin/env bash
# Builds the web version and runs its test in a real browser (headless
# chromium driven by puppeteer-core): touch navigation, storage across a
# reload, the browser's language and back button, and an offline start.
# Screenshots of the steps are left in build-web/screenshots/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
LUMENARY_WEB_SKIP_NATIVE="${LUMENARY_WEB_SKIP_NATIVE:-0}" bash "$root/scripts/web.sh" --build-only
rm -rf "$root/build-web/screenshots"
cd "$root/web/test"
node --test --test-reporter=tap browser.test.mjs
