#!/usr/bin/env python3
"""Writes the seed files of the collection fuzz targets into corpus/collection and
corpus/collection_play beside this script."""

import pathlib
import struct

MAGIC = b"v001.0\0"


def entry(path: bytes, width: int, height: int, columns: int, rows: int, adjust: bool) -> bytes:
    # 52-byte record: width at 8, height at 12, columns at 32, rows at 36, path length at 44,
    # adjust flag at 48; every other byte is reserved and zero. The path follows.
    record = struct.pack("<8xii16xii4xiB3x", width, height, columns, rows, len(path), int(adjust))
    assert len(record) == 52
    return record + path


def main() -> None:
    out = pathlib.Path(__file__).resolve().parent / "corpus" / "collection"
    out.mkdir(parents=True, exist_ok=True)
    two = MAGIC + entry(b"/pictures/boats.bmp", 400, 300, 8, 6, False) + entry(
        "/pictures/caf\u00e9.jpg".encode(), 0, 0, 10, 10, True)
    seeds = {
        "two_entries.fpc": two,
        "empty.fpc": MAGIC,
        "truncated.fpc": two[:-5],
    }
    for name, data in seeds.items():
        (out / name).write_bytes(data)

    # The whole-path target makes each entry: its pictures are the harness's own, moved from
    # a folder that does not exist.
    play = pathlib.Path(__file__).resolve().parent / "corpus" / "collection_play"
    play.mkdir(parents=True, exist_ok=True)
    moved = b"/moved/six_by_four.bmp"
    (play / "three_entries.fpc").write_bytes(
        MAGIC + entry(moved, 240, 160, 6, 4, False) + entry(moved, 0, 0, 3, 2, True) + entry(moved, 480, 200, 12, 5, False))


if __name__ == "__main__":
    main()
