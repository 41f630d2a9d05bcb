#!/bin/sh
# Start-up to a usable window with a game opened from the command line, against an empty Qt
# main window built with the same flags: whole processes timed by /usr/bin/time, runs of the
# two interleaved. Prints the median wall time, CPU time (user + system) and peak memory of
# each and their ratios. Needs a display; without one it runs itself under xvfb-run.
# Usage: tools/measure_startup.sh [BUILD_DIR] [RUNS]
set -eu
build=${1:-build}
runs=${2:-21}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
game=$("$build/make-game" --build 2 --out "$work/game" | tail -n 1)
cd "$work"  # the editor's configuration file goes here

for i in $(seq "$runs"); do
  for probe in empty editor; do
    if [ "$probe" = editor ]; then set -- "$game"; else set --; fi
    /usr/bin/time -f "%e %U %S %M" -a -o "$work/$probe.times" \
      "$OLDPWD/$build/startup-probe-$probe" "$@" >/dev/null 2>"$work/$probe.err" ||
      { cat "$work/$probe.err" >&2; exit 1; }
  done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
stat() {  # probe column
  case $2 in
    wall) awk '{ print $1 }' "$work/$1.times" | median ;;
    cpu) awk '{ print $2 + $3 }' "$work/$1.times" | median ;;
    mem) awk '{ print $4 / 1024 }' "$work/$1.times" | median ;;
  esac
}
printf '%-8s %10s %10s %12s\n' "" "wall s" "cpu s" "peak MB"
for probe in empty editor; do
  printf '%-8s %10.3f %10.3f %12.1f\n' "$probe" "$(stat $probe wall)" "$(stat $probe cpu)" "$(stat $probe mem)"
done
awk -v we="$(stat empty wall)" -v wt="$(stat editor wall)" -v ce="$(stat empty cpu)" \
    -v ct="$(stat editor cpu)" -v me="$(stat empty mem)" -v mt="$(stat editor mem)" -v n="$runs" 'BEGIN {
  printf "ratio    %10.2f %10.2f %+11.1f MB   (medians of %d runs each)\n", wt / we, (ce > 0 ? ct / ce : 0), mt - me, n
}'
