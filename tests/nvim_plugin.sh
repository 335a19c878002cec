#!/usr/bin/env bash
# The Neovim plugin (editors/nvim) set up exactly as docs/editors.md says, in a home folder of
# its own, with tessaform on the PATH; then tests/nvim_plugin.lua checks it in headless Neovim.
# Run by CTest:
#   tests/nvim_plugin.sh NVIM SOURCE_DIR TESSAFORM_BINARY
set -euo pipefail
nvim=$1 source_dir=$2 binary=$3

HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME NVIM_APPNAME VIMINIT
bin=$HOME/bin
mkdir -p "$bin"
ln -s "$binary" "$bin/tessaform"
export PATH=$bin:$PATH

# The steps of docs/editors.md, from the source folder.
cd "$source_dir"
mkdir -p ~/.local/share/nvim/site/pack/tessaform/start
ln -s "$PWD/editors/nvim" ~/.local/share/nvim/site/pack/tessaform/start/tessaform
mkdir -p ~/.config/nvim
echo "require('tessaform').setup()" >> ~/.config/nvim/init.lua

cd "$HOME"
exec "$nvim" --headless -n -i NONE -c "luafile $source_dir/tests/nvim_plugin.lua"
