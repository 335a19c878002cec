#!/usr/bin/env bash
# The Windows x86-64 build, made on this Debian machine and tested under wine.
#
# Installs what is missing (the mingw-w64 cross compilers, wine, Qt's host tools), builds a static
# Qt for Windows from Debian's own qtbase source into a cache folder named by Qt's version and the
# settings below (reused while they match), cross-builds the program and its tests with the same
# CMake project (cmake/mingw-w64-x86_64.cmake) in build-windows/, runs the whole test suite and a
# smoke test of what a user does first under wine, headless, and packs
# build-windows/tessaform-VERSION-windows-x64.zip.
#
# Usage: scripts/windows.sh [qt|build|test|package|all]   (default: all; each step does the ones
# before it). TESSAFORM_WINDOWS_JOBS sets the parallel jobs (default: every core);
# TESSAFORM_CACHE the cache folder (default: ~/.cache/tessaform).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
step="${1:-all}"
jobs="${TESSAFORM_WINDOWS_JOBS:-$(nproc)}"
source scripts/packages.sh

say() { printf '\n== %s (%s)\n' "$*" "$(date +%T)"; }

# The host's Qt tools (moc, rcc, uic, lrelease) build Qt for Windows and the program, so the
# Windows Qt is the version Debian ships for the host.
ensure_packages "${TESSAFORM_BUILD_PACKAGES[@]}" g++-mingw-w64-x86-64-posix wine64 wine zip \
  qt6-base-dev-tools qt6-l10n-tools
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)" # e.g. 6.4.2+dfsg-10
qt_upstream="${qt_version%%+*}"

# What Qt for Windows is built with. Everything the program and its tests use (Core, Gui, Widgets,
# Concurrent, Test; the Windows platform plugin, the offscreen one for the tests, the Windows
# style), and nothing else. Wintab's header is not in Debian, so tablet events are off; Qt 6.4's
# Windows plugin needs OpenGL (dynamic: nothing more to build).
qt_options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DINPUT_opengl=dynamic
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_zstd=OFF
  -DFEATURE_icu=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
)
cache="${TESSAFORM_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessaform}"
settings_hash="$( (echo "$qt_version"; printf '%s\n' "${qt_options[@]}"
  cat cmake/mingw-w64-x86_64.cmake; x86_64-w64-mingw32-g++-posix --version | head -n 1) |
  sha256sum | cut -c1-12)"
qt_prefix="$cache/qt-$qt_upstream-mingw-$settings_hash"

build_qt() {
  if [ -f "$qt_prefix/.complete" ]; then
    echo "Qt $qt_upstream for Windows: $qt_prefix (built before)"
    return 0
  fi
  say "Building Qt $qt_upstream for Windows into $qt_prefix"
  local started=$SECONDS
  local src="$cache/src/qt6-base-$qt_version"
  if [ ! -f "$src/.complete" ]; then
    # Debian's source package needs a deb-src line for Debian's archive.
    if ! apt-get source --print-uris "qt6-base=$qt_version" >/dev/null 2>&1; then
      local sudo_cmd=()
      [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
      local uris
      uris="$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources | head -n 1)"
      printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
        "$uris" "$(. /etc/os-release && echo "$VERSION_CODENAME")" \
        /usr/share/keyrings/debian-archive-keyring.gpg |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tessaform-deb-src.sources >/dev/null
      "${sudo_cmd[@]}" apt-get update
    fi
    rm -rf "$cache/src/download" "$src"
    mkdir -p "$cache/src/download"
    (cd "$cache/src/download" && apt-get source "qt6-base=$qt_version")
    mv "$cache/src/download/$(cd "$cache/src/download" && ls -d qt6-base-*/ | head -n 1)" "$src"
    rm -rf "$cache/src/download"
    touch "$src/.complete"
  fi
  rm -rf "$qt_prefix" "$qt_prefix.build"
  cmake -S "$src" -B "$qt_prefix.build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_options[@]}"
  cmake --build "$qt_prefix.build" --parallel "$jobs"
  cmake --install "$qt_prefix.build"
  rm -rf "$qt_prefix.build"
  touch "$qt_prefix/.complete"
  echo "Qt for Windows built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
}

build_qt
[ "$step" = qt ] && exit 0

# The program and its tests, cross-built with Qt's toolchain file for this Qt, which loads
# cmake/mingw-w64-x86_64.cmake.
build=build-windows
say "Cross-building the program and its tests in $build/"
started=$SECONDS
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null
cmake --build "$build" --parallel "$jobs"
echo "Cross-built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
[ "$step" = build ] && exit 0

# wine, headless: its own prefix in the build folder, no desktop, no dialogs; the tests run on
# Qt's offscreen platform.
export WINEPREFIX="$root/$build/wineprefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  say "Making the wine prefix"
  wineboot --init >/dev/null 2>&1 || true
  wineserver --wait || true
fi

say "The whole test suite under wine"
started=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" || status=1
echo "Test suite under wine: $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"

say "What a user does first, under wine"
scripts/windows-smoke.sh "$build" || status=1
[ "$status" -eq 0 ] || { echo "The Windows build FAILED its tests"; exit 1; }
[ "$step" = test ] && exit 0

# The zip: the program (Qt and the C++ runtime are linked in), the translations (embedded in
# it, and Qt's own Chinese texts beside it), the editors' files, README and LICENSE.
version="$(sed -n 's/^project(Tessaform VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
name="tessaform-$version-windows-x64"
say "Packing $build/$name.zip"
rm -rf "${build:?}/$name" "$build/$name.zip"
mkdir -p "$build/$name/translations"
cp "$build/tessaform.exe" "$build/$name/"
x86_64-w64-mingw32-strip "$build/$name/tessaform.exe"
cp /usr/share/qt6/translations/qtbase_zh_CN.qm "$build/$name/translations/"
# Qt looks for its translations where qt.conf beside the program says.
printf '[Paths]\nPrefix=.\nTranslations=translations\n' >"$build/$name/qt.conf"
tar --exclude=node_modules -cf - editors | tar -C "$build/$name" -xf -
cp README.md LICENSE "$build/$name/"
cp docs/on-windows.md "$build/$name/ON-WINDOWS.md"
[ -f editors/vscode/tessaform-zenscript.vsix ] || echo "(no .vsix: scripts/vsix.sh makes it; the zip goes without)"
(cd "$build" && zip -qr9 "$name.zip" "$name")
ls -l "$build/$name.zip"
