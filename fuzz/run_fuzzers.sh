#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a fuzz build for FUZZ_SECONDS each (default 60), or for FUZZ_RUNS
# executions each when that is set, starting from the seeds the synthetic game generator writes
# and from the inputs kept by earlier runs, and prints per target the executions, the coverage
# reached, the corpus size, the time taken and whether it found anything.
# Usage: fuzz/run_fuzzers.sh <fuzz build folder> [target...]
set -uo pipefail
build="${1:?fuzz build folder}"; shift
seconds="${FUZZ_SECONDS:-60}"
runs="${FUZZ_RUNS:-}"
if [ -n "$runs" ]; then limit=(-runs="$runs"); else limit=(-max_total_time="$seconds"); fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(build_detect slf_archive sti_image sti_encoder item_pictures shifted_text config_lines relation_tables csv_text json_import)
here="$(cd "$(dirname "$0")" && pwd)"
kept="$here/../tests/fuzz_inputs"

# Seeds in a folder of this run's own, so that runs of different targets may go side by side.
seeds=$(mktemp -d "$build/seeds.XXXXXX") || exit 1
trap 'rm -rf "$seeds"' EXIT
"$build/fuzz/make-fuzz-seeds" "$seeds" || exit 1
failed=0
printf '%-16s %12s %8s %8s %8s %8s  %s\n' target executions cov ft corpus seconds findings
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"; artifacts="$build/findings/$t/"
  mkdir -p "$corpus" "$artifacts" "$kept/$t"
  log="$build/findings/$t.log"
  start=$(date +%s)
  "$build/fuzz/fuzz_$t" "${limit[@]}" -max_len=4096 -timeout=120 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds/$t" "$kept/$t" \
    >"$log" 2>&1
  rc=$?
  took=$(( $(date +%s) - start ))
  units=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=none
  if [ $rc -ne 0 ]; then found="FOUND (see $log and $artifacts)"; failed=1; fi
  printf '%-16s %12s %8s %8s %8s %8s  %s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${units:-?}" \
    "$took" "$found"
done
exit $failed
