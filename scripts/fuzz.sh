#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or
# $LUMENARY_FUZZ_BUILD_DIR) and runs each of them for SECONDS (default 600),
# all at once, from a corpus seeded with the app's own files. Extra arguments
# go to CMake's configure step. A crash leaves its input in build-fuzz/crashes/.
#   bash scripts/fuzz.sh 600
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LUMENARY_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-600}"
shift || true
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
jobs="$(nproc 2>/dev/null || echo 2)"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMENARY_FUZZ=ON \
  -DLUMENARY_TESTS=OFF -DLUMENARY_BENCH=OFF -DLUMENARY_ARTWORK=OFF "$@" >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_all >/dev/null

# Seeds: files as the app writes or ships them.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{history,dof_state,quiz_progress,strings,lessons,caf} "$build/crashes"
echo '{"count":7,"rated":false,"localization":"fr","lastpage":"startscreen","aperture1":1,"video1":1}' \
  > "$seeds/history/record"
echo '["APSC-Canon (x1.6)",50,"f/8",40,"Meter",4,5,11,40,2,0.03]' > "$seeds/dof_state/state"
echo '[1,"x",{},null,3,-2,99,0,7,"m","big"]' > "$seeds/dof_state/damaged"
for n in 0 7 20 -1 7.5 '"7"'; do echo "$n" > "$seeds/quiz_progress/p$RANDOM"; done
cp "$root"/strings/en.json "$root"/strings/ja.json "$seeds/strings/"
cp "$root"/scenes/lessons/data/*.json "$seeds/lessons/"
find "$root/build/resources" -maxdepth 2 -name '*.caf' -exec cp {} "$seeds/caf/" \; 2>/dev/null || true

# LUMENARY_FUZZ_TARGETS picks some; LUMENARY_FUZZ_TIMEOUT is the seconds one
# input may take before it counts as a hang (generous: a busy machine stalls).
read -r -a targets <<< "${LUMENARY_FUZZ_TARGETS:-history dof_state quiz_progress strings lessons caf}"
timeout="${LUMENARY_FUZZ_TIMEOUT:-60}"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -max_len=65536 -timeout="$timeout" \
    -artifact_prefix="$build/crashes/$t-" "$build/corpus/$t" "$seeds/$t" > "$build/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  runs="$(awk '/stat::number_of_executed_units/ {print $2}' "$build/fuzz_$t.log")"
  corpus="$(ls "$build/corpus/$t" | wc -l)"
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $t: ${runs:-0} inputs in ${seconds} s, corpus $corpus, no crash"
  else
    failed=1
    echo "fuzz: $t: FAILED after ${runs:-?} inputs (log $build/fuzz_$t.log)"
    grep -m5 -E 'ERROR|runtime error|Test unit written' "$build/fuzz_$t.log" || true
  fi
done
exit "$failed"
