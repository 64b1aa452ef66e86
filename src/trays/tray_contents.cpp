#include "trays/tray_contents.h"

#include "model/puzzle.h"

void ShiftTrayContents(Puzzle& puzzle, Tray& tray, int dx, int dy)
{
    // The fields only: a piece in a tray is never set, and MoveTo would refuse a set one.
    for (int index : tray.contents) {
        Piece& piece = puzzle.piece(index);
        piece.x += dx;
        piece.y += dy;
    }
    for (PieceGroup& group : puzzle.groups) {
        if (group.trayId == tray.id) group.MoveTo(group.x + dx, group.y + dy);
    }
}

void ScrollTray(Puzzle& puzzle, int id)
{
    if ((puzzle.currentTray == nullptr || puzzle.currentTray->id != id) && !puzzle.FindTray(id, CursorMove::Yes))
        return;
    Tray& tray = *puzzle.currentTray;
    // Scrolling right or down moves the pieces left or up.
    const int dx = tray.appliedScrollX - tray.scrollX;
    const int dy = tray.appliedScrollY - tray.scrollY;
    ShiftTrayContents(puzzle, tray, dx, dy);
    tray.contentLeft += dx;
    tray.contentTop += dy;
    tray.appliedScrollX = tray.scrollX;
    tray.appliedScrollY = tray.scrollY;
}
