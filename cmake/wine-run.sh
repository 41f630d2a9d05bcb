#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine (64-bit), in the prefix named by WINEPREFIX (the build folder
# sets its own), creating that prefix on first use. Several test runs may start at once, so the
# first start is done under a lock. Wine's own chatter is off.
set -euo pipefail
export WINEDEBUG=${WINEDEBUG:--all}
export WINEPREFIX=${WINEPREFIX:?"WINEPREFIX must name the Wine prefix to use"}
# No Mono or Gecko installer dialogs on first start, no display needed (TARVEX_WINE_DISPLAY=1
# keeps the display, for runs on a virtual one).
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}
[ "${TARVEX_WINE_DISPLAY:-}" = 1 ] || unset DISPLAY

wine=""
for candidate in wine64 /usr/lib/wine/wine64 /usr/lib/wine/wine; do
  if command -v "$candidate" >/dev/null 2>&1; then wine=$(command -v "$candidate"); break; fi
done
[ -n "$wine" ] || { echo "wine-run: wine64 not found (Debian package wine64)" >&2; exit 127; }

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.tarvex-ready" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 || true
    "$(dirname "$wine")/wineserver" -w 2>/dev/null || wineserver -w 2>/dev/null || true
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-run: could not create $WINEPREFIX" >&2; exit 1; }
    touch "$WINEPREFIX/.tarvex-ready"
  fi
) 9>"$WINEPREFIX.lock"

exec "$wine" "$@"
