#!/usr/bin/env bash
# Installs what building and testing the web version needs beyond
# scripts/setup.sh: Debian's emscripten, chromium for the browser test, the
# font subsetter, the picture encoders, and a deb-src entry for the archive
# already in use so that the libraries can be built from Debian's source
# packages.
set -euo pipefail
sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi

packages=(emscripten chromium python3-fonttools dpkg-dev ninja-build nodejs npm pngquant optipng libjpeg-turbo-progs)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    # npm ships with some builds of nodejs; a node that has it needs no package.
    if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
    missing+=("$p")
  fi
done

# Source entries for the archives the machine installs from (deb822 files or
# one-line lists), written once into a file of our own.
src_file=/etc/apt/sources.list.d/lumenary-src.sources
updated=false
if [ ! -f "$src_file" ]; then
  entries=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    [ "$f" = "$src_file" ] && continue
    entries+="$(awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /debian/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    lines="$(grep -E '^deb [^#]*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' || true)"
    if [ -n "$lines" ]; then
      echo "$lines" | $sudo_cmd tee /etc/apt/sources.list.d/lumenary-src.list >/dev/null
    fi
  fi
  if [ -n "$entries" ]; then
    printf '%s' "$entries" | $sudo_cmd tee "$src_file" >/dev/null
  else
    $sudo_cmd touch "$src_file"
  fi
  $sudo_cmd apt-get update -qq -o DPkg::Lock::Timeout=900
  updated=true
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "web-setup: installing ${missing[*]}"
  $updated || $sudo_cmd apt-get update -qq -o DPkg::Lock::Timeout=900
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=900 "${missing[@]}"
fi

# The browser test's driver (puppeteer-core: it brings no browser of its own).
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -d "$root/web/test/node_modules/puppeteer-core" ]; then
  (cd "$root/web/test" && npm ci --no-audit --no-fund --loglevel=error)
fi
