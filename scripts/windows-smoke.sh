#!/usr/bin/env bash
# What a Windows user does first, with the cross-built program under wine (scripts/windows.sh runs
# it after the test suite): the program starts and keeps its main window open; the first steps in
# the windows (the main window, a crafting line, the export writing the file byte for byte) as
# test_spine drives them; "--check --pack" on a game folder given as a Windows path under a user
# folder with Chinese characters; the language server over standard input and output answering
# initialize and a hover. Usage: scripts/windows-smoke.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-windows}"
exe="$build/tessaform.exe"
export QT_QPA_PLATFORM=offscreen WINEDEBUG=-all
work="$build/smoke"
rm -rf "$work"
game="$work/用户 张三/AppData/Roaming/.minecraft"
mkdir -p "$game/scripts"
cp tests/data/pack/crafttweaker.log "$game/"
printf 'recipes.remove(<minecraft:iron_ingot>);\r\nrecipes.remove(<minecraft:iron_ingt>);\r\n' \
  >"$game/scripts/a.zs"
wgame="$(winepath -w "$game")"
status=0
fail() { echo "smoke: FAILED: $*"; status=1; }

# The program starts and is still there, its window open, a few seconds later.
wine "$exe" >"$work/start.log" 2>&1 &
pid=$!
sleep 8
if kill -0 "$pid" 2>/dev/null; then
  echo "smoke: the program started and kept running"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
else
  fail "the program ended at its start: $(cat "$work/start.log")"
fi

# The first steps in the windows.
if wine "$build/tests/test_spine.exe" navigation craftingAndFurnaceToFile >"$work/spine.log" 2>&1
then
  echo "smoke: main window, crafting line and export to a file: passed"
else
  fail "the first steps in the windows"; cat "$work/spine.log"
fi

# The command line, with Windows paths.
set +e
wine "$exe" --check "$wgame\\scripts" --pack "$wgame" >"$work/check.log" 2>&1
code=$?
set -e
if [ "$code" -ne 0 ] && grep -q 'iron_ingt' "$work/check.log" && ! grep -q 'a.zs:1:' "$work/check.log"
then
  echo "smoke: --check --pack on $wgame: the unknown id found, the known one passed"
else
  fail "--check --pack (exit $code):"; cat "$work/check.log"
fi

# The language server.
if python3 scripts/lsp_smoke.py wine "$exe" "$wgame" >"$work/lsp.log" 2>&1; then
  echo "smoke: --lsp answered initialize and a hover"
else
  fail "--lsp:"; cat "$work/lsp.log"
fi
exit "$status"
