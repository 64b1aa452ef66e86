#!/usr/bin/env bash
# Runs the benchmarks and prints one table: each figure's median, the plain-copy reference
# where one applies, and the figure before: from another build run alternately with this one
# (--against, e.g. a build of an older commit), else as recorded in bench/figures_before.json.
#   bench/run.sh [build-folder] [--repetitions N] [--against other-build] [--record-before]
# --record-before writes this run's figures into bench/figures_before.json.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="build"
against=""
repetitions=5
record=0
while [ $# -gt 0 ]; do
  case "$1" in
    --repetitions) repetitions="$2"; shift 2 ;;
    --against) against="$2"; shift 2 ;;
    --record-before) record=1; shift ;;
    *) build="$1"; shift ;;
  esac
done

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/now" "$out/before"
export QUILLOMAR_BENCH_PHOTOS="$out"
common=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true --benchmark_format=json)
app_filter='BM_DecodeAndMake|BM_ReadPuzzleFile10000$|BM_OpenSavedPuzzleToIdle10000|BM_ReadPuzzleFileWith256Trays|BM_ReadPuzzleFileWithNoTray|BM_DecodeLargeJpeg|BM_CarryStepOnTheBoardWidget'

# One program of one build into folder/name.json; a build without that benchmark adds nothing.
run() {
  local folder="$1" name="$2" program="$3"
  shift 3
  [ -x "$program" ] || return 0
  "$program" "$@" >"$folder/$name.json" 2>/dev/null || true
}

# Each program runs for both builds one after the other, so both meet the same machine.
builds=("$build")
[ -n "$against" ] && builds+=("$against")
for step in engine million play app memory; do
  for b in "${builds[@]}"; do
    folder="$out/now"
    [ "$b" = "$build" ] || folder="$out/before"
    case "$step" in
      engine) run "$folder" engine "$b/bench/bench_engine" "${common[@]}" --benchmark_filter=-BM_MakeMillionPieces ;;
      # The million pieces once, in a process of their own, for the peak memory too.
      million) run "$folder" million "$b/bench/bench_engine" --benchmark_filter=BM_MakeMillionPieces --benchmark_format=json ;;
      play) run "$folder" play "$b/bench/bench_play" "${common[@]}" ;;
      app) run "$folder" app "$b/bench/bench_app" "${common[@]}" --benchmark_filter="$app_filter" ;;
      # Peak memory wants a process of its own that does nothing else: the photo is on disk by now.
      memory) run "$folder" memory "$b/bench/bench_app" --benchmark_filter='BM_DecodeAndMake/w:4000/h:3000/pieces:1000$' \
        --benchmark_min_time=0.01 --benchmark_format=json ;;
    esac
  done
done

before="$here/figures_before.json"
[ -n "$against" ] && before="$out/before"
python3 "$here/figures.py" "$out/now" "$before" "$record" "$here/figures_before.json"
