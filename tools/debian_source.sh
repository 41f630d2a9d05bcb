#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One of Debian's source packages, fetched once and unpacked (Debian's patches applied) for the
# Windows cross build, which has no Debian libraries of its own to link.
#
#   tools/debian_source.sh CACHE PACKAGE VERSION [FOLDER]   (FOLDER: CACHE/src/PACKAGE-VERSION)
#
# Prints the unpacked folder on standard output, and nothing else there. A folder already
# unpacked is used as it is. The machine's apt configuration is not touched: the source comes
# through a private apt state in CACHE whose source list is made from the machine's own Debian
# entries. Several runs at once wait for one another.
set -euo pipefail
exec 3>&1 1>&2

[ $# -ge 3 ] || { echo "usage: $0 CACHE PACKAGE VERSION [FOLDER]" >&2; exit 2; }
mkdir -p "$1"
cache=$(cd "$1" && pwd)
package=$2
version=$3
folder=${4:-$cache/src/$package-${version#*:}}

exec 8>"$cache/debian-source.lock"
flock 8
if [ -f "$folder/.tarvex-unpacked" ]; then echo "$folder" >&3; exit 0; fi

apt_state=$cache/apt
mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" "$apt_state/parts"
found=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types: deb$/Types: deb-src/' "$f" > "$apt_state/parts/$(basename "$f")"
  found=1
done
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^deb /deb-src /p' /etc/apt/sources.list > "$apt_state/parts/machine.list"
  [ -s "$apt_state/parts/machine.list" ] && found=1
fi
[ -n "$found" ] || { echo "debian_source: no Debian entry in /etc/apt to fetch sources from" >&2; exit 1; }
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_state/parts"
             -o "Dir::State::Lists=$apt_state/lists" -o "Dir::Cache=$apt_state/cache")

downloads=$cache/src
mkdir -p "$downloads"
cd "$downloads"
dsc=${package}_${version#*:}.dsc
if [ ! -f "$dsc" ]; then
  apt-get "${apt_options[@]}" -q update
  apt-get "${apt_options[@]}" -q source --download-only "$package=$version"
fi
rm -rf "$folder"
dpkg-source -x "$dsc" "$folder"
touch "$folder/.tarvex-unpacked"
echo "$folder" >&3
