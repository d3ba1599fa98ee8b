#!/usr/bin/env bash
# Runs every fuzz target of a ZUU_FUZZ build:  fuzz.sh BUILD_DIR SECONDS PARALLEL
# New inputs go to BUILD_DIR/fuzz-corpus/NAME (the seed corpus in fuzz/corpus stays as it is);
# findings to BUILD_DIR/fuzz-findings. Prints the runs and findings of each and fails on a finding.
set -euo pipefail
build=$1
seconds=$2
parallel=$3
root=$(cd "$(dirname "$0")/.." && pwd)
targets="json conf script sheet productsdb http"
mkdir -p "$build/fuzz-findings"
for t in $targets; do mkdir -p "$build/fuzz-corpus/$t"; done
printf '%s\n' $targets | xargs -P "$parallel" -I{} sh -c \
  "'$build/fuzz/zuu_fuzz_{}' -max_total_time=$seconds -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 -artifact_prefix='$build/fuzz-findings/{}-' \
     '$build/fuzz-corpus/{}' '$root/fuzz/corpus/{}' >'$build/fuzz-{}.log' 2>&1 || true"
status=0
for t in $targets; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$t.log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$build/fuzz-$t.log" | tail -1 | grep -o '[0-9]*' || echo "?")
  findings=$(find "$build/fuzz-findings" -name "$t-*" | wc -l)
  echo "fuzz $t: $runs runs, coverage $cov, $findings findings"
  [ "$findings" -eq 0 ] || status=1
done
exit $status
