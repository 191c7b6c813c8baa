#!/usr/bin/env bash
# Builds optimised, runs every benchmark (medians of 5 repetitions) and writes
# the results table to docs/PERFORMANCE.md. Run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
build/bench/velk_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --table docs/PERFORMANCE.md "$@"
echo "table written: docs/PERFORMANCE.md"
