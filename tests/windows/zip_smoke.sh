#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable zip as a Windows user meets it, under Wine on a virtual display: unpacked into a
# fresh folder, tarvex.exe started on a generated game in a folder with a Cyrillic name, an item
# shown (Down in the item list), saved (Ctrl+S: the originals are backed up and the executable
# rewritten), closed (Alt+F4: the program ends). A screenshot of the window with the item shown
# is left as smoke.png in the work folder, to be looked at.
# Usage: zip_smoke.sh <wine-run.sh> <make-game.exe> <zip> <work folder>
# Exits 77 (skipped) when the zip has not been made.
set -uo pipefail
wine_run=$1 make_game=$2 zip=$3 work=$4
[ -f "$zip" ] || { echo "no $zip: make windows-zip makes it"; exit 77; }
for tool in xvfb-run xdotool xwd convert unzip; do
  command -v "$tool" >/dev/null || { echo "zip_smoke: $tool is missing" >&2; exit 1; }
done
export LANG=C.UTF-8 LC_ALL=C.UTF-8  # Wine turns the arguments into UTF-16 by the locale
# Nothing of the run goes into the user's home folder: the graphics library's shader cache.
export XDG_CACHE_HOME=$work/cache MESA_SHADER_CACHE_DISABLE=true
# A prefix of this run's own: its desktop and its processes concern no other test.
export WINEPREFIX=$work/wine
winpath() { printf 'Z:%s' "${1//\//\\}"; }

rm -rf "$work" && mkdir -p "$work" || exit 1
unzip -q "$zip" -d "$work/unpacked" || { echo "zip_smoke: cannot unpack $zip" >&2; exit 1; }
program=$(ls "$work"/unpacked/*/tarvex.exe 2>/dev/null | head -n 1)
[ -n "$program" ] || { echo "zip_smoke: no tarvex.exe in $zip" >&2; exit 1; }
"$wine_run" "$make_game" --build 2 --out "$(winpath "$work/made")" >/dev/null ||
  { echo "zip_smoke: make-game failed" >&2; exit 1; }
game="$work/Моя игра"
mv "$work/made" "$game" || exit 1
written_before=$(stat -c %Y "$game/kdl.exe")

# Whether the program runs: its own process, not the desktop or the Wine wrapper that started it
# (their command lines name it too).
running() { pgrep -af 'tarvex\.exe' | grep -v -e 'explorer' -e 'wine-run' -e 'xvfb-run' -e 'bash -c' >/dev/null; }

# Runs inside the virtual display.
session() {
  export TARVEX_WINE_DISPLAY=1
  "$wine_run" explorer /desktop=main,1260x880 "$(winpath "$program")" "$(winpath "$game/kdl.exe")" &
  local desktop=$!
  local waited=0
  until running; do
    sleep 1; waited=$((waited + 1))
    [ $waited -lt 180 ] || { echo "FAILED: tarvex.exe did not start" >&2; return 1; }
  done
  sleep 8
  xdotool key Down && sleep 3
  xwd -root -silent > "$work/smoke.xwd" && convert "$work/smoke.xwd" "$work/smoke.png"
  local backups="$WINEPREFIX/drive_c/users/$USER/AppData/Local/tarvex/backups"
  for attempt in 1 2 3; do
    xdotool key ctrl+s
    for _ in $(seq 20); do [ -d "$backups" ] && break 2; sleep 1; done
  done
  [ -d "$backups" ] || { echo "FAILED: Ctrl+S made no backup in $backups" >&2; return 1; }
  sleep 2
  xdotool key alt+F4
  waited=0
  while running; do
    sleep 1; waited=$((waited + 1))
    if [ $waited -ge 60 ]; then
      xwd -root -silent > "$work/close.xwd" && convert "$work/close.xwd" "$work/close.png"
      echo "FAILED: tarvex.exe still runs after Alt+F4 (screenshot $work/close.png)" >&2
      return 1
    fi
  done
  # The desktop ends with the prefix's server.
  for server in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver wineserver; do
    command -v "$server" >/dev/null && { "$server" -k 2>/dev/null; break; }
  done
  wait "$desktop" 2>/dev/null
  return 0
}
export wine_run program game work

# xvfb-run is a POSIX shell script, which drops exported bash functions: the session's code goes
# in the command itself.
USER=${USER:-$(id -un)} xvfb-run -a -s "-screen 0 1280x900x24" bash -c "$(declare -f session winpath running); session"
status=$?
[ "$(stat -c %Y "$game/kdl.exe")" != "$written_before" ] || { echo "FAILED: the save did not rewrite $game/kdl.exe" >&2; status=1; }
[ -f "$work/smoke.png" ] || { echo "FAILED: no screenshot" >&2; status=1; }
[ $status -eq 0 ] && echo "the zip's tarvex.exe under Wine: started on $game, item shown, saved, closed; screenshot $work/smoke.png"
exit $status
