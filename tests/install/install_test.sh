#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop gets: the program in
# bin/ answering on the command line without a display, a valid desktop entry that offers
# itself for the game's executables, and the icon it names in the hicolor theme.
# Usage: install_test.sh CMAKE BUILD_DIR VERSION
set -eu
cmake=$1 build=$2 version=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/bin/tarvex
entry=$prefix/share/applications/tarvex.desktop
[ -x "$program" ] || fail "no executable $program"
[ -f "$entry" ] || fail "no desktop entry $entry"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no hicolor icon '$icon'"
grep -qx 'Exec=tarvex %f' "$entry" || fail "Exec line: $(grep '^Exec=' "$entry")"
grep -q '^Name\[ru\]=' "$entry" && grep -q '^GenericName\[ru\]=' "$entry" || fail "no Russian names"
# The type this system gives "*.exe" must be among those the entry opens.
globs=/usr/share/mime/globs2
if [ -f "$globs" ]; then
  exe_type=$(sed -n 's/^[0-9]*:\([^:]*\):\*\.exe$/\1/p' "$globs" | head -n 1)
  [ -z "$exe_type" ] || grep -q "^MimeType=.*$exe_type;" "$entry" || fail "MimeType lacks $exe_type"
fi

# No display: --version and --help must answer without reaching a window system.
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
[ "$(headless "$program" --version)" = "tarvex $version" ] || fail "--version: $(headless "$program" --version 2>&1)"
headless "$program" --help | grep -q -- '--version' || fail "--help does not list --version"
status=0
headless "$program" --no-such-option >/dev/null 2>"$prefix/err" || status=$?
[ "$status" -eq 2 ] || fail "unknown option exit status $status"
grep -q -- '--no-such-option' "$prefix/err" || fail "unknown option not named: $(cat "$prefix/err")"

# Debian's documents: the copyright file in its machine-readable form, the changelog of this
# version compressed.
docs=$prefix/share/doc/tarvex
head -n 1 "$docs/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/' ||
  fail "no machine-readable $docs/copyright"
gzip -dc "$docs/changelog.gz" | head -n 1 | grep -q "^tarvex ($version) " || fail "changelog.gz does not begin with $version"
# The mod file's schema, for text editors.
grep -q '"tarvex-mod/1"' "$docs/tarvex-mod.schema.json" || fail "no mod file schema in $docs"
# A manual page for each program, read without a warning, naming every option --help lists.
for page in tarvex tarvex-cli; do
  [ -x "$prefix/bin/$page" ] || continue
  man=$prefix/share/man/man1/$page.1.gz
  [ -f "$man" ] || fail "no manual page $man"
  warnings=$(gzip -dc "$man" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1) || fail "groff on $man"
  [ -z "$warnings" ] || fail "$man: $warnings"
  gzip -dc "$man" | grep -q '^\.SH EXIT STATUS' || fail "$man has no EXIT STATUS section"
  for option in $(headless "$prefix/bin/$page" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    gzip -dc "$man" | sed 's/\\-/-/g' | grep -q -- "$option" || fail "$man does not describe $option"
  done
done
if [ -x "$prefix/bin/tarvex-cli" ]; then
  for command in info export import diff apply pictures; do
    gzip -dc "$prefix/share/man/man1/tarvex-cli.1.gz" | grep -q "^\.B $command\b" || fail "tarvex-cli.1 lacks $command"
  done
fi

# The manual, when the build made it, with every picture its pages show.
if [ -f "$build/manual/index.html" ]; then
  [ -f "$docs/manual/index.html" ] || fail "no manual in $docs/manual"
  for picture in $(sed -n 's/.*src="\([^"]*\)".*/\1/p' "$docs"/manual/*.html | sort -u); do
    [ -f "$docs/manual/$picture" ] || fail "the manual shows $picture, which is not installed"
  done
fi

if ! command -v desktop-file-validate >/dev/null; then
  echo "desktop-file-validate is not installed (Debian package desktop-file-utils)" >&2
  exit 77
fi
desktop-file-validate "$entry" || fail "desktop-file-validate"
echo "installed and checked in $prefix"
