#!/usr/bin/env bash
# Makes the documentation's pictures under a virtual X server: docs/*.png. Run it again when a
# window changes. Builds the program and the picture tool in build/ when needed.
#
#   scripts/screenshots.sh                  the front page's pictures (English interface)
#   scripts/screenshots.sh [--language zh_CN|en] WINDOW...
#                                           windows as they open: docs/<window>.png in Chinese,
#                                           docs/<window>-en.png in English
#
# The front page's pictures show the program at work on a sample game folder (tests/data/recipes
# with a script of new lines): the script check's findings (docs/check-findings.png), the
# crafting window with a removal's count and an unknown id framed (docs/crafting-findings.png),
# and Kate set up as docs/editors.md says, with the server's diagnostics and a hover
# (docs/kate-editor.png).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

language=
if [ "${1:-}" = --language ]; then
  language=${2:?"--language needs zh_CN or en"}
  shift 2
fi
[ $# -gt 0 ] || [ -z "$language" ] || { echo "--language goes with window names" >&2; exit 2; }
case "${language:-en}" in
  zh_CN) locale=zh_CN.UTF-8 suffix= ;;
  en) locale=en_US.UTF-8 suffix=-en ;;
  *) echo "unknown language $language (zh_CN or en)" >&2; exit 2 ;;
esac

# Xvfb and xauth for the virtual X server; a font with Chinese characters for the captions;
# Kate, xdotool (to answer and hover as a user) and ImageMagick (to take its picture).
source scripts/packages.sh
extra=()
[ $# -gt 0 ] || extra=(kate xdotool imagemagick dbus)
ensure_packages "${TESSAFORM_BUILD_PACKAGES[@]}" xvfb xauth fonts-wqy-microhei "${extra[@]}"

[ -f build/CMakeCache.txt ] ||
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
cmake --build build --target tessaform tessaform-screenshot

# The session's own settings, data and the program's remembered pack stay out of the pictures:
# a home of its own, a fixed DPI, no desktop theme, the language asked for.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
clean_env=(env -i HOME="$home" PATH="$home/bin:/usr/bin:/bin" LANG=$locale
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=xcb QT_AUTO_SCREEN_SCALE_FACTOR=0)
mkdir -p "$home/bin" "$home/run"
chmod 700 "$home/run"
ln -s "$source/build/tessaform" "$home/bin/tessaform"

# picture WINDOW OUT.png [STEP...]: one window, after the tool's steps.
picture() {
  "${clean_env[@]}" xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
    "$source/build/tessaform-screenshot" "$@"
  echo "$2"
}

if [ $# -gt 0 ]; then
  for window in "$@"; do
    # MainWindow -> docs/main-window.png
    picture "$window" "docs/$(echo "$window" | sed -e 's/\([a-z0-9]\)\([A-Z]\)/\1-\2/g' |
      tr '[:upper:]' '[:lower:]')$suffix.png"
  done
  exit 0
fi

# The sample game folder: the lists and recipes of tests/data/recipes, its script as the last
# start ran it, and a script of new lines.
game=$home/game
cp -r tests/data/recipes "$game"
touch -d '-1 hour' "$game"/scripts/*.zs
cat > "$game/scripts/new.zs" << 'ZS'
recipes.remove(<minecraft:planks:*>);
recipes.remove(<minecraft:diamond>);
recipes.addShaped("iron_block", <minecraft:iron_block>, [[<minecraft:iron_ingt>, <minecraft:iron_ingot>]]);
recipes.addShapeless("red_glass", <minecraft:glass>, [<minecraft:wool>, <minecraft:dye:1>]);
ZS

picture ScriptCheckWindow docs/check-findings.png --pack "$game" \
  --set "编辑框1=$game/scripts" --click 按钮2
picture CraftingWindow docs/crafting-findings.png --pack "$game" \
  --set 组合框1=移除这个物品的所有合成方式 --set 编辑框2=minecraft:planks:* --click 移除一个配方 \
  --set "a=<minecraft:iron_ingt>" --set "b=<minecraft:iron_ingot>" \
  --set 编辑框13=minecraft:iron_block --set 编辑框4=iron_block --click 添加一个配方1

# Kate: docs/editors.md's steps in the clean home, then a script of the game folder opened.
mkdir -p "$home/.local/share/org.kde.syntax-highlighting/syntax" "$home/.config/kate/lspclient"
cp editors/kate/zenscript.xml "$home/.local/share/org.kde.syntax-highlighting/syntax/"
cp editors/kate/settings.json "$home/.config/kate/lspclient/settings.json"
cat > "$game/scripts/tools.zs" << 'ZS'
#priority 10
// Iron blocks from ingots; planks no longer crafted by hand
recipes.remove(<minecraft:planks:*>);
recipes.addShaped("iron_block", <minecraft:iron_block>,
    [[<minecraft:iron_ingt>, <minecraft:iron_ingot>, <minecraft:iron_ingot>]]);
val ingot = <minecraft:iron_ingot>;
furnace.remove(<minecraft:iron_ingot>);
ZS
rm "$game/scripts/new.zs"
# A session bus of its own for Kate, which ends with the picture.
"${clean_env[@]}" xvfb-run -a -s "-screen 0 900x560x24 -dpi 96" dbus-run-session -- bash -c '
  set -euo pipefail
  kate "$1/scripts/tools.zs" > "$HOME/kate.log" 2>&1 &
  kate=$!
  trap "kill $kate 2> /dev/null || true" EXIT
  # The first start of a server asks for approval, in a window of its own: "Yes".
  question=$(xdotool search --sync --onlyvisible --name "LSP server start requested")
  xdotool mousemove --window "$question" 264 134 click 1
  window=$(xdotool search --sync --onlyvisible --name "tools.zs")
  xdotool windowmove "$window" 0 0 windowsize "$window" 900 560
  sleep 8
  # The LSP tab of the bottom bar shows the diagnostics; then the pointer rests on line 6, on
  # <minecraft:iron_ingot> (DejaVu Sans Mono at 96 DPI: 15 pixels a line, 7.2 a column).
  xdotool mousemove 238 549 click 1
  sleep 1
  xdotool mousemove 255 185
  sleep 3
  import -window root -crop 900x560+0+0 "$2"
' kate-picture "$game" "$source/docs/kate-editor.png"
echo docs/kate-editor.png

# Small pictures: no metadata (the date would change them at every run).
for png in docs/check-findings.png docs/crafting-findings.png docs/kate-editor.png; do
  convert "$png" -strip "$png"
done
