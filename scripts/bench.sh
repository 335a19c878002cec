#!/usr/bin/env bash
# Builds Tessaform optimised with its benchmarks in build-bench/ and runs every benchmark
# headless. Each prints its figures as ratios measured in the same run; at the end every figure
# that has a target is listed again (among them the export's write against a plain write with
# fdatasync, and the check before it against splitting the text into lines). The script exits 0
# when every target holds, non-zero when a figure misses its target or a benchmark fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${TESSAFORM_BUILD_PACKAGES[@]}"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTESSAFORM_BENCHMARKS=ON -DTESSAFORM_TESTS=OFF >/dev/null
cmake --build build-bench

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
status=0
summary="$(mktemp)"
trap 'rm -f "$summary"' EXIT
for bench in build-bench/bench/bench_*; do
  [ -x "$bench" ] && [ -f "$bench" ] || continue
  "$bench" | tee -a "$summary" || status=1
  echo
done
echo "Targets:"
grep -E 'target <=' "$summary" || true
if grep -q 'MISSED' "$summary"; then status=1; fi
if [ "$status" -eq 0 ]; then echo "every target holds"; else echo "a target is missed or a benchmark failed"; fi
exit "$status"
