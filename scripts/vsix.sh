#!/usr/bin/env bash
# Makes the VS Code extension, editors/vscode/tessaform-zenscript.vsix: installs its npm
# packages (as package-lock.json pins them), checks the grammar, bundles the extension and its
# language client into one file with esbuild and packs it. The Debian package carries the
# .vsix when it exists (cpack after this script).
#
#   scripts/vsix.sh
set -euo pipefail
cd "$(dirname "$0")/../editors/vscode"

source ../../scripts/packages.sh
command -v npm > /dev/null || ensure_packages npm

npm ci --no-audit --no-fund
npm test
npm run package
# What the .vsix holds, for a look: a handful of files, no node_modules.
unzip -l tessaform-zenscript.vsix | tail -n +4 | head -n -2
echo "$PWD/tessaform-zenscript.vsix"
