#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up against an empty Qt main window built with the same flags, as whole processes: the
# editor with a game opened from the command line, and the editor without a game, each until
# its window is painted, then closed. Runs of the three are interleaved; each is timed by
# process-times (wall and CPU time to the microsecond, peak memory), and says when its window
# was painted. Prints the median time to the painted window, wall time, CPU time (user +
# system) and peak memory of each, and the editor's ratios to the empty window. With
# CONFIG_FILE the editor starts with that file as its configuration file (which its close
# writes back), and the bound on its peak memory, ten times the file plus 50 MiB, is printed.
# Needs a display; without one it runs itself under xvfb-run.
# Usage: tools/measure_startup.sh [BUILD_DIR] [RUNS] [CONFIG_FILE]
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
config=${3:+$(cd "$(dirname "$3")" && pwd)/$(basename "$3")}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs" ${config:+"$config"}
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game=$("$build/make-game" --build 2 --out "$work/game" | tail -n 1)
cd "$work"  # the editor's configuration file goes here

for i in $(seq "$runs"); do
  for probe in empty editor nogame; do
    case $probe in
      empty) set -- "$build/startup-probe-empty" ;;
      editor) set -- "$build/startup-probe-editor" "$game" ;;
      nogame) set -- "$build/startup-probe-editor" ;;
    esac
    [ -z "$config" ] || [ "$probe" = empty ] || cp "$config" "$work/edit_kdl.ini"
    "$build/process-times" "$@" >"$work/$probe.out" 2>"$work/$probe.err" ||
      { cat "$work/$probe.err" >&2; exit 1; }
    tail -n 1 "$work/$probe.out" >>"$work/$probe.times"
    sed -n 's/^shown after \([0-9.-]*\) ms$/\1/p' "$work/$probe.out" >>"$work/$probe.shown"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
stat() {  # probe column
  case $2 in
    shown) median <"$work/$1.shown" ;;
    wall) awk '{ print $1 }' "$work/$1.times" | median ;;
    cpu) awk '{ print $2 + $3 }' "$work/$1.times" | median ;;
    mem) awk '{ print $4 / 1024 }' "$work/$1.times" | median ;;
  esac
}
printf '%-18s %10s %10s %10s %12s\n' "" "shown ms" "wall ms" "cpu ms" "peak MiB"
for probe in empty editor nogame; do
  printf '%-18s %10.0f %10.1f %10.1f %12.1f\n' "$probe" "$(stat $probe shown)" \
    "$(stat $probe wall | awk '{ print $1 * 1000 }')" \
    "$(stat $probe cpu | awk '{ print $1 * 1000 }')" "$(stat $probe mem)"
done
for probe in editor nogame; do
  awk -v we="$(stat empty wall)" -v wt="$(stat $probe wall)" -v ce="$(stat empty cpu)" \
      -v ct="$(stat $probe cpu)" -v me="$(stat empty mem)" -v mt="$(stat $probe mem)" -v p="$probe" 'BEGIN {
    printf "%-18s %9.2fx %9.2fx %+11.1f\n", p " / empty", wt / we, (ce > 0 ? ct / ce : 0), mt - me
  }'
done
if [ -n "$config" ]; then
  awk -v b="$(wc -c <"$config")" 'BEGIN {
    printf "configuration file %.1f MiB: bound on the peak %.1f MiB\n", b / 1048576, 10 * b / 1048576 + 50
  }'
fi
echo "(medians of $runs runs each)"
