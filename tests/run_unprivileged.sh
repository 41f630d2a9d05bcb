#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as an unprivileged user, for the cases that root's permissions would
# hide (read-only files and folders). Exit 77 tells CTest the run was skipped.
set -u
if [ "$(id -u)" -ne 0 ]; then exec "$@"; fi
command -v setpriv >/dev/null || { echo "setpriv not available"; exit 77; }
tmp=$(mktemp -d) && chmod 777 "$tmp"
trap 'rm -rf "$tmp"' EXIT
run() { setpriv --reuid=65534 --regid=65534 --clear-groups env TMPDIR="$tmp" HOME="$tmp" "$@"; }
run test -x "$1" || { echo "the test program is not reachable by an unprivileged user"; exit 77; }
run "$@"
