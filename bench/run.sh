#!/usr/bin/env bash
# Runs the benchmarks and prints one table: each figure's median, the plain-copy reference
# where one applies, and the figure recorded before (bench/figures_before.json).
#   bench/run.sh [build-folder] [--repetitions N] [--record-before]
# --record-before writes this run's figures into bench/figures_before.json.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="build"
repetitions=5
record=0
while [ $# -gt 0 ]; do
  case "$1" in
    --repetitions) repetitions="$2"; shift 2 ;;
    --record-before) record=1; shift ;;
    *) build="$1"; shift ;;
  esac
done

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QUILLOMAR_BENCH_PHOTOS="$out"
common=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true --benchmark_format=json)

"$build/bench/bench_engine" "${common[@]}" >"$out/engine.json"
"$build/bench/bench_play" "${common[@]}" >"$out/play.json"
"$build/bench/bench_app" "${common[@]}" \
  --benchmark_filter='BM_DecodeAndMake|BM_ReadPuzzleFile10000$|BM_DecodeLargeJpeg|BM_CarryStepOnTheBoardWidget' \
  >"$out/app.json"
# Peak memory wants a process of its own that does nothing else: the photo is on disk by now.
"$build/bench/bench_app" --benchmark_filter='BM_DecodeAndMake/w:4000/h:3000/pieces:1000$' \
  --benchmark_min_time=0.01 --benchmark_format=json >"$out/memory.json" 2>/dev/null

python3 "$here/figures.py" "$out" "$here/figures_before.json" "$record"
