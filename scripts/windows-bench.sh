#!/usr/bin/env bash
# The Windows build's costs under wine, after scripts/windows.sh has built it:
# - start-up: bench_start (the program's start to its main window's first paint against a
#   one-label Qt program built the same way; target at most 1.3x), cross-built and run under wine;
# - "--check --pack" of a 300-file scripts folder: tessaform.exe under wine against the Linux
#   build (build/tessaform) on the same folder, with "tessaform.exe --version" under wine as
#   what wine itself costs to start a program. Median of 5 runs each.
# Usage: scripts/windows-bench.sh   (needs build-windows/ from scripts/windows.sh, build/ from
# scripts/setup.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-windows
export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY

cmake -S . -B "$build" -DTESSAFORM_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target bench_start minimal_window tessaform
echo "== start-up under wine"
(cd "$build/bench" && wine ./bench_start.exe) || echo "bench_start: a target is missed"

echo "== --check --pack of a 300-file folder"
work="$build/bench-check"
rm -rf "$work"
mkdir -p "$work/game/scripts"
cp tests/data/pack/crafttweaker.log "$work/game/"
for i in $(seq 1 300); do
  printf '#priority %d\nrecipes.remove(<minecraft:iron_ingot>);\nrecipes.addShapeless("r%d", <minecraft:stone> * 2, [<minecraft:cobblestone>, <ore:ingotIron>]);\nval n%d = %d;\n' \
    "$i" "$i" "$i" "$i" >"$work/game/scripts/s$i.zs"
done
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
timeit() {  # milliseconds of one run of the command
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
wgame="$(winepath -w "$work/game")"
linux=$(for _ in 1 2 3 4 5; do timeit build/tessaform --check "$work/game/scripts" --pack "$work/game"; done | median)
windows=$(for _ in 1 2 3 4 5; do timeit wine "$build/tessaform.exe" --check "$wgame\\scripts" --pack "$wgame"; done | median)
wineStart=$(for _ in 1 2 3 4 5; do timeit wine "$build/tessaform.exe" --version; done | median)
echo "Linux build: ${linux} ms; under wine: ${windows} ms; wine starting the program (--version): ${wineStart} ms"
echo "under wine, less wine's start: $((windows - wineStart)) ms, $(awk -v a=$((windows - wineStart)) -v b="$linux" 'BEGIN {printf "%.2f", a / b}')x the Linux build"
