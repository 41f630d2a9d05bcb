#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt for Windows, built once per machine: Debian's own qt6-base source package, of the version
# whose host tools (moc, rcc, uic) are installed, cross-built with MinGW-w64 as DLLs into a
# cache folder outside the repository. Only what the window and its tests use is built: Core,
# Gui, Widgets and Test with the windows and offscreen platform plugins.
#
#   tools/build_windows_qt.sh [--cached] [CACHE]     (default: ~/.cache/tarvex)
#
# With --cached nothing is built: the exit status says whether the cache holds a finished build.
# Prints the installed Qt's folder on standard output, and nothing else there. A finished build is recognised by the
# stamp written after its install, or, for a build made by hand the same way, by the install's
# manifest and its libraries; it is then used as it is. Runs of several makes at once wait for
# one another. The source comes from Debian through tools/debian_source.sh.
set -euo pipefail
# Everything but the answer goes to standard error.
exec 3>&1 1>&2

only_cached=""
if [ "${1:-}" = --cached ]; then only_cached=1; shift; fi
cache=${1:-$HOME/.cache/tarvex}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)

host_tools=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) ||
  { echo "build_windows_qt: qt6-base-dev-tools is not installed (Qt's host tools)" >&2; exit 1; }
qt_version=${host_tools%%+*}            # 6.4.2+dfsg-10 -> 6.4.2
qt_version=${qt_version#*:}
prefix=$cache/qt-$qt_version-mingw
stamp=$prefix/tarvex-qt.stamp
src=$cache/src
toolchain=$cache/mingw-toolchain.cmake

# What a usable install holds; the manifest is written by the install's last step.
complete() {
  [ -f "$src/qt-build/install_manifest.txt" ] &&
    for f in lib/cmake/Qt6/Qt6Config.cmake bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll \
             bin/Qt6Test.dll plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll; do
      [ -f "$prefix/$f" ] || return 1
    done
}

exec 9>"$cache/qt-build.lock"
flock 9
if [ -f "$stamp" ]; then echo "$prefix" >&3; exit 0; fi
if complete; then
  echo "qt-base $host_tools, built by hand the same way" > "$stamp"
  echo "$prefix" >&3; exit 0
fi
if [ -n "$only_cached" ]; then
  echo "build_windows_qt: no finished build of Qt $qt_version for Windows in $cache"
  exit 1
fi

start=$(date +%s)
echo "build_windows_qt: building Qt $qt_version for Windows into $prefix (about 30 minutes on 2 cores)"

# The source: Debian's own, of the host tools' version.
mkdir -p "$src"
"$repo/tools/debian_source.sh" "$cache" qt6-base "$host_tools" "$src/qtbase" >/dev/null
cd "$src"

# Qt builds with the project's MinGW-w64 settings (cmake/mingw-w64-base.cmake), copied into the
# cache so that the installed Qt does not depend on where this repository lies.
cp "$repo/cmake/mingw-w64-base.cmake" "$toolchain"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# Debian's +dfsg source leaves out the Windows tablet headers: tablet events stay off.
cmake -S qtbase -B qt-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake" \
  -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON \
  -DFEATURE_tabletevent=OFF
cmake --build qt-build --parallel "${JOBS:-$(nproc)}"
cmake --install qt-build

complete || { echo "build_windows_qt: the install in $prefix lacks Qt's libraries or plugins" >&2; exit 1; }
echo "qt-base $host_tools, built in $(( ($(date +%s) - start) / 60 )) minutes" > "$stamp"
echo "$prefix" >&3
