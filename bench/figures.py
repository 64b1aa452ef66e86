"""Prints the table of bench/run.sh from the benchmark programs' JSON output.

Each row is one figure: its median over the repetitions, the plain-copy reference it is
measured against (and how many such copies it costs), and the figure recorded before.
"""
import json
import os
import sys

# (figure, file, benchmark, reference file, reference benchmark, unit); a unit of "MB" reads
# the benchmark's peak_MB counter instead of its time.
ROWS = [
    ("Open the 4000 x 3000 JPEG (thumbnail)", "app", "BM_DecodeLargeJpeg", None, None, "ms"),
    ("Make 1,000 pieces, 4000 x 3000 JPEG, decode included", "app",
     "BM_DecodeAndMake/w:4000/h:3000/pieces:1000", None, None, "ms"),
    ("Make 1,000 pieces, 8000 x 6000 JPEG, decode included", "app",
     "BM_DecodeAndMake/w:8000/h:6000/pieces:1000", None, None, "ms"),
    ("Make 10,000 pieces, 4000 x 3000 JPEG, decode included", "app",
     "BM_DecodeAndMake/w:4000/h:3000/pieces:10000", None, None, "ms"),
    ("Open a saved 10,000-piece puzzle", "app", "BM_ReadPuzzleFile10000", None, None, "ms"),
    ("Open a saved 100-piece puzzle with 256 trays", "app", "BM_ReadPuzzleFileWith256Trays", None, None, "ms"),
    ("Open the same 100-piece puzzle without a tray", "app", "BM_ReadPuzzleFileWithNoTray", None, None, "ms"),
    ("Open a saved 10,000-piece puzzle, command to idle window", "app", "BM_OpenSavedPuzzleToIdle10000",
     None, None, "ms"),
    ("Peak memory, 1,000 pieces at 1600 x 1200", "memory",
     "BM_DecodeAndMake/w:4000/h:3000/pieces:1000", None, None, "MB"),
    ("Cut 1,000 pieces (engine only)", "engine", "BM_Generate/1000", None, None, "ms"),
    ("Cut 10,000 pieces (engine only)", "engine", "BM_Generate/10000", None, None, "ms"),
    ("Make 999 x 999 pieces, 9999 x 9999 (engine: cut and one redraw)", "million",
     "BM_MakeMillionPieces/iterations:1", None, None, "ms"),
    ("Peak memory, 999 x 999 pieces (engine)", "million", "BM_MakeMillionPieces/iterations:1", None, None, "MB"),
    ("999 x 999: carry step of one piece", "play", "BM_MillionCarryStep", None, None, "us"),
    ("999 x 999: full redraw of the board", "play", "BM_MillionFullRedraw", "engine", "BM_CopyWholeSurface/1920/1080", "ms"),
    ("999 x 999: put down and set", "play", "BM_MillionPutDownSet/iterations:50", None, None, "ms"),
    ("999 x 999: put down and join", "play", "BM_MillionPutDownJoin/iterations:50", None, None, "ms"),
    ("Full redraw 1920 x 1080, 1,000 pieces", "engine", "BM_RedrawWholeBoard/1000",
     "engine", "BM_CopyWholeSurface/1920/1080", "ms"),
    ("Full redraw 1920 x 1080, 10,000 pieces", "engine", "BM_RedrawWholeBoard/10000",
     "engine", "BM_CopyWholeSurface/1920/1080", "ms"),
    ("Carry step, one piece", "play", "BM_CarryStepSinglePiece", "play", "BM_CopySinglePieceArea", "us"),
    ("Carry step, group of 400", "play", "BM_CarryStepGroupOf400", "play", "BM_CopyGroupArea", "us"),
    ("Carry step on the board widget, group of 400", "app", "BM_CarryStepOnTheBoardWidget",
     "play", "BM_CopyGroupArea", "us"),
    ("Pick up and put down, group of 400", "play", "BM_PickUpAndPutDownGroupOf400", None, None, "ms"),
]

SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def load(folder, name):
    path = os.path.join(folder, name + ".json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    found = {}
    for b in data.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        base = b.get("run_name", b["name"])
        found[base] = b
    return found


def value(bench, unit):
    if bench is None:
        return None
    if unit == "MB":
        return bench.get("peak_MB")
    ms = bench["real_time"] * SCALE[bench["time_unit"]]
    return ms / SCALE[unit]


NAMES = ("engine", "play", "app", "memory", "million")


def figures(files):
    return {figure: value(files[file].get(name), unit) for figure, file, name, _, _, unit in ROWS}


def main():
    folder, before_path, record, record_path = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4]
    files = {n: load(folder, n) for n in NAMES}
    before = {}
    if os.path.isdir(before_path):
        before = figures({n: load(before_path, n) for n in NAMES})
    elif os.path.exists(before_path):
        with open(before_path) as f:
            before = json.load(f)
    now = {}
    print(f"| figure | median | plain copy | copies | before |")
    print(f"| --- | ---: | ---: | ---: | ---: |")
    for figure, file, name, ref_file, ref_name, unit in ROWS:
        v = value(files[file].get(name), unit)
        ref = value(files[ref_file].get(ref_name), unit) if ref_file else None
        now[figure] = v
        shown = "-" if v is None else f"{v:.3g} {unit}"
        ref_shown = "" if ref is None else f"{ref:.3g} {unit}"
        copies = "" if (ref is None or v is None or ref == 0) else f"{v / ref:.1f}"
        b = before.get(figure)
        b_shown = "" if b is None else f"{b:.3g} {unit}"
        print(f"| {figure} | {shown} | {ref_shown} | {copies} | {b_shown} |")
    if record:
        with open(record_path, "w") as f:
            json.dump(now, f, indent=1)
            f.write("\n")


main()
