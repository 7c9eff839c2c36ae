#!/usr/bin/env bash
# The long monkey run: EVENTS random events (default 1,000,000) over every
# scene, platform and language, in runs of 5,000 events spread over every
# core. Use the sanitizer build for it:
#   LUMENARY_BUILD_DIR=build-asan bash scripts/monkey.sh 1000000
# A failed run prints its script; `lumenary_monkey --replay FILE` replays it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMENARY_BUILD_DIR:-$root/build}"
events="${1:-1000000}"
first_seed="${2:-1000}"
per_run=5000
runs=$(( (events + per_run - 1) / per_run ))
jobs="${LUMENARY_MONKEY_JOBS:-$(nproc 2>/dev/null || echo 2)}"
log="$(mktemp -d)"
start=$(date +%s)
status=0
seq "$first_seed" $(( first_seed + runs - 1 )) |
  xargs -P "$jobs" -I{} sh -c '"$1" --events "$2" --seed "$3" --dir "$4" > "$4/run-$3.log" 2>&1' _ \
    "$build/tests/lumenary_monkey" "$per_run" {} "$log" || status=$?
end=$(date +%s)
failed=$( (grep -l 'FAILED' "$log"/run-*.log 2>/dev/null || true) | wc -l)
reports=$( (grep -l -E 'ERROR: AddressSanitizer|runtime error:|LeakSanitizer' "$log"/run-*.log 2>/dev/null || true) | wc -l)
done_events=$(cat "$log"/run-*.log | awk '/^monkey: .* events in / {s += $2} END {print s + 0}')
scenes=$(cat "$log"/run-*.log | awk '/^monkey: .* visited/ {for (i = 1; i <= NF; i++) if ($i == "visited") print $(i + 1)}' |
  sort -n | tail -1)
echo "monkey: $done_events events in $runs runs on $jobs cores, $failed failed runs," \
     "$reports runs with sanitizer reports, up to ${scenes:-?} scenes a run, $(( end - start )) s (logs in $log)"
if [ "$failed" -ne 0 ] || [ "$reports" -ne 0 ] || [ "$status" -ne 0 ]; then
  grep -l -E 'FAILED|ERROR: AddressSanitizer|runtime error:' "$log"/run-*.log | head -5 || true
  exit 1
fi
