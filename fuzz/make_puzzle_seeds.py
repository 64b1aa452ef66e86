#!/usr/bin/env python3
"""Writes the seed files of the puzzle-file fuzzer into corpus/puzzle beside this script.

Each seed is a 2 x 2 puzzle, so the files stay small: two that read whole, one cut short in
its second half of pieces (still read), one with two pieces on one level (refused), and one
with blocks after its pieces (a block of an unknown tag, then the time played).
Run it again after changing the seeds; the fuzzer never writes into this folder.
"""

import pathlib
import struct

FLAT, TAB, SOCKET = 0, 1, 2
RECTANGLES, JIGSAW = 1, 2


def header(frame, size, groups, trays, last_tray, last_group, grid, style, path):
    fields = struct.pack("<12i", frame[0], frame[1], size[0], size[1], groups, trays,
                         last_tray, last_group, grid[0], grid[1], style, len(path))
    # reserved byte, the outline flag, two bytes of padding
    return b"v001.0\0" + fields + bytes([0, 1, 0, 0]) + path


def tray(tray_id, left, top, width, height, placement):
    return struct.pack("<6i", tray_id, left, top, width, height, 0) + struct.pack("<11i", 44, *placement)


def group(group_id, x, y, width, height, tray_id):
    return struct.pack("<6i", group_id, x, y, width, height, tray_id)


def piece(x, y, level, knob, edges, group_id=0, tray_id=0, is_set=False, grouped=False):
    top, bottom, right, left = edges
    return struct.pack("<10i4B", x, y, level, knob, top, bottom, right, left, group_id, tray_id,
                       int(is_set), 1, int(grouped), 0)


def block(tag, body):
    return tag + struct.pack("<i", len(body)) + body


def jigsaw():
    # 80 x 80 in 2 x 2 cells of 40: knobs of 5. Piece 0 is set at its home, the frame's corner.
    path = "pictures/seed.bmp".encode()
    pieces = [
        piece(300, 200, 2, 5, (FLAT, SOCKET, TAB, FLAT), is_set=True),
        piece(10, 40, 0, 5, (FLAT, TAB, FLAT, SOCKET)),
        piece(90, 40, 3, 5, (TAB, FLAT, SOCKET, FLAT)),
        piece(170, 60, 1, 5, (SOCKET, FLAT, FLAT, TAB)),
    ]
    return header((300, 200), (80, 80), 0, 0, 0, 0, (2, 2), JIGSAW, path) + b"".join(pieces)


def rectangles_with_tray_and_group():
    # Tray 2 (1 was closed) holds group 1 of pieces 2 and 3; piece 1 lies in it alone.
    path = "p.png".encode()
    trays = tray(2, 15, 77, 200, 150, (0, 1, -1, -1, -8, -30, 10, 40, 210, 190))
    groups = group(1, 20, 20, 60, 30, 2)
    pieces = [
        piece(5, 60, 0, 0, (FLAT,) * 4),
        piece(-12, 7, 1, 0, (FLAT,) * 4, tray_id=2),
        piece(20, 20, 2, 0, (FLAT,) * 4, group_id=1, tray_id=2, grouped=True),
        piece(50, 20, 3, 0, (FLAT,) * 4, group_id=1, tray_id=2, grouped=True),
    ]
    return header((250, 190), (60, 30), 1, 1, 2, 1, (2, 2), RECTANGLES, path) + trays + groups + b"".join(pieces)


def main():
    folder = pathlib.Path(__file__).resolve().parent / "corpus" / "puzzle"
    folder.mkdir(parents=True, exist_ok=True)
    whole = jigsaw()
    piece_bytes = 44
    seeds = {
        "jigsaw.fpp": whole,
        "rectangles_tray_group.fpp": rectangles_with_tray_and_group(),
        "cut_in_fourth_piece.fpp": whole[: len(whole) - piece_bytes + 20],
        # piece 1 takes piece 0's level 2
        "shared_level.fpp": whole[: len(whole) - 3 * piece_bytes + 8] + struct.pack("<i", 2)
        + whole[len(whole) - 3 * piece_bytes + 12:],
        "jigsaw_timed.fpp": whole + block(b"NOTE", b"later") + block(b"TIME", struct.pack("<i", 754)),
    }
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
