#include "model/tray_contents.h"

#include "model/puzzle.h"

#include <algorithm>

void ShiftTrayContents(Puzzle& puzzle, Tray& tray, int dx, int dy)
{
    // The fields only: a piece in a tray is never set, and MoveTo would refuse a set one.
    for (int index : tray.contents) {
        Piece& piece = puzzle.piece(index);
        piece.x += dx;
        piece.y += dy;
        puzzle.Refile(piece);
    }
    for (PieceGroup& group : puzzle.groups) {
        if (group.holder == &tray) group.MoveTo(group.x + dx, group.y + dy);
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

bool Resize(Tray& tray, int newWidth, int newHeight, VisibleSize visible)
{
    const bool grew = newWidth > tray.visibleWidth || newHeight > tray.visibleHeight;
    if (!tray.surfaceDC.isNull() && (newWidth > tray.contentWidth || newHeight > tray.contentHeight)) {
        const int w = std::max(newWidth, tray.contentWidth);
        const int h = std::max(newHeight, tray.contentHeight);
        Surface larger;
        // The content never shrinks; when the larger surface cannot be had the tray keeps
        // the one it has.
        if (MakeSurface(larger, w, h)) {
            Blit(larger, 0, 0, tray.contentWidth, tray.contentHeight, tray.surfaceDC, 0, 0, RasterOp::Copy);
            // The surface object stays the same, so the holder still points at it.
            tray.surfaceDC = std::move(larger);
            tray.contentWidth = w;
            tray.contentHeight = h;
        }
    }
    if (visible == VisibleSize::Set) {
        tray.visibleWidth = newWidth;
        tray.visibleHeight = newHeight;
    }
    tray.hScrollShown = tray.visibleWidth < tray.contentWidth;
    tray.vScrollShown = tray.visibleHeight < tray.contentHeight;
    if (tray.windowHandle) tray.windowHandle->UpdateScrollBars(tray);
    return grew;
}

void FitTrayToPiece(Puzzle& puzzle, int index)
{
    const Piece& piece = puzzle.piece(index);
    if (piece.holder == nullptr || piece.holder->isBoard() || !puzzle.FindTray(piece.holder->id, CursorMove::No)) return;
    Tray& tray = *puzzle.foundTray;
    Rect r = piece.GetBounds({.atPosition = true});
    if (piece.grouped) {
        if (!puzzle.FindGroup(piece.groupId, CursorMove::No)) return;
        r = puzzle.foundGroup->bounds;
    }
    bool grow = false;
    int needW = r.right + tray.scrollX;
    int needH = r.bottom + tray.scrollY;
    if (needW > tray.contentWidth)
        grow = true;
    else
        needW = tray.contentWidth;
    if (needH > tray.contentHeight)
        grow = true;
    else
        needH = tray.contentHeight;
    // Past the content's left or top edge: a strip is added there and the scroll position
    // counts it, so the view does not move.
    if (r.left < tray.contentLeft) {
        needW += tray.contentLeft - r.left;
        tray.contentLeft = r.left;
        tray.scrollX = tray.appliedScrollX = -r.left;
        grow = true;
    }
    if (r.top < tray.contentTop) {
        needH += tray.contentTop - r.top;
        tray.contentTop = r.top;
        tray.scrollY = tray.appliedScrollY = -r.top;
        grow = true;
    }
    if (grow) Resize(tray, needW, needH, VisibleSize::Keep);
}

bool CloseTray(Puzzle& puzzle, int id)
{
    if (!puzzle.FindTray(id, CursorMove::No) || !puzzle.foundTray->contents.isEmpty()) return false;
    puzzle.RemoveTrayRecord(id);
    return true;
}

int FindTrayByWindow(Puzzle& puzzle, const PieceWindow* window, CursorMove moveCursor)
{
    if (puzzle.trays.empty()) return 0;
    Tray* hit = nullptr;
    if (puzzle.currentTray != nullptr && puzzle.currentTray->window == window) {
        hit = puzzle.currentTray;
    } else {
        auto it = std::find_if(puzzle.trays.begin(), puzzle.trays.end(), [window](const Tray& t) { return t.window == window; });
        if (it != puzzle.trays.end()) hit = &*it;
    }
    if (hit != nullptr && moveCursor == CursorMove::Yes)
        puzzle.currentTray = hit;
    else
        puzzle.foundTray = hit;
    return hit != nullptr ? hit->id : 0;
}
