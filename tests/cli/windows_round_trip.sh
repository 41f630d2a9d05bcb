#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build of tarvex-cli run as a user runs it, under Wine: a generated game in a
# folder with a Cyrillic name, every path given with a drive letter and backslashes. Info,
# a CSV export (byte for byte: BOM, CR LF), an import of an edit and its repeat, a diff against
# an untouched copy, a JSON export imported back.
# Usage: windows_round_trip.sh <wine-run.sh> <make-game.exe> <tarvex-cli.exe> <work folder>
set -uo pipefail
wine_run=$1 make_game=$2 cli=$3 work=$4
export LANG=C.UTF-8 LC_ALL=C.UTF-8  # Wine turns the arguments into UTF-16 by the locale

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
# Wine shows the host's root as drive Z:.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
run() { "$wine_run" "$cli" "$@"; }

rm -rf "$work" && mkdir -p "$work" || exit 1
"$wine_run" "$make_game" --build 2 --out "$(winpath "$work/made")" >/dev/null || { echo "make-game failed" >&2; exit 1; }
game="$work/Мои игры/Кордейл"
mkdir -p "$(dirname "$game")" && mv "$work/made" "$game" && cp -r "$game" "$work/untouched" || exit 1
exe=$(winpath "$game/kdl.exe")

out=$(run info "$exe") || fail "info exits $?"
grep -qF "$exe" <<<"$out" || fail "info does not name $exe: $out"
grep -q '^build: *2 ' <<<"$out" || fail "info does not give build 2: $out"

run export "$exe" --only items -o "$(winpath "$work/Предметы.csv")" || fail "CSV export exits $?"
csv="$work/Предметы.csv"
[ -f "$csv" ] || fail "no $csv"
[ "$(head -c 3 "$csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the CSV export has no byte-order mark"
grep -q $'\r\r' "$csv" && fail "the CSV export has CR CR line ends"
run export "$exe" --only items --format csv >"$work/stdout.csv" || fail "CSV export to standard output exits $?"
cmp -s "$csv" "$work/stdout.csv" || fail "standard output and -o give different CSV"

printf 'item,Weight\r\n5,7\r\n6,9\r\n' >"$work/правка.csv"
out=$(run import "$exe" "$(winpath "$work/правка.csv")") || fail "import exits $?"
grep -qF "written: $exe" <<<"$out" || fail "import did not write the game: $out"
out=$(run import "$exe" "$(winpath "$work/правка.csv")")
[ "$out" = "no change; nothing written" ] || fail "the repeated import changes something: $out"

out=$(run diff "$(winpath "$work/untouched/kdl.exe")" "$exe"); status=$?
[ $status -eq 1 ] || fail "diff exits $status, not 1"
grep -q 'Weight' <<<"$out" || fail "diff does not list the weights: $out"

run export "$exe" -o "$(winpath "$work/всё.json")" || fail "JSON export exits $?"
out=$(run import "$(winpath "$work/untouched/kdl.exe")" "$(winpath "$work/всё.json")") || fail "JSON import exits $?"
out=$(run diff "$(winpath "$work/untouched/kdl.exe")" "$exe"); status=$?
[ $status -eq 0 ] || fail "after the JSON import the games still differ: $out"

[ $failures -eq 0 ] && echo "tarvex-cli round trip under Wine: all checks passed"
exit $(( failures > 0 ))
