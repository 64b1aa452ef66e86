/*
 * Fits trays to their windows and pieces, closes them, and looks them up by window. Resize is the
 * shared step: ResizeTray calls it to record a new visible size, FitTrayToPiece to enlarge the
 * content alone. Piece positions are view coordinates, so whoever changes a scroll position must
 * either move the pieces with it or, as FitTrayToPiece does, change the content's edge to match.
 * Lookups leave their result in the puzzle's foundTray or currentTray.
 */
#include "trays/tray_ops.h"

#include "model/puzzle.h"
#include "play/render.h"
#include "trays/tray_contents.h"

#include <algorithm>

bool Resize(Tray& tray, int newWidth, int newHeight, bool setVisible)
{
    // Compared before the visible size is overwritten below, otherwise a growing window would
    // never count as grown.
    const bool grew = newWidth > tray.visibleWidth || newHeight > tray.visibleHeight;
    if (!tray.surfaceDC.isNull() && (newWidth > tray.contentWidth || newHeight > tray.contentHeight)) {
        // Each axis keeps the larger value: content 300 x 200 asked for 400 x 150 becomes 400 x
        // 200.
        const int w = std::max(newWidth, tray.contentWidth);
        const int h = std::max(newHeight, tray.contentHeight);
        Surface larger;
        // The content never shrinks; when the larger surface cannot be had the tray keeps
        // the one it has.
        if (MakeSurface(larger, w, h)) {
            Blit(larger, 0, 0, tray.contentWidth, tray.contentHeight, tray.surfaceDC, 0, 0, RasterOp::Copy);
            // The surface object stays the same, so the pieces' windowDC still points at it.
            tray.surfaceDC = std::move(larger);
            tray.contentWidth = w;
            tray.contentHeight = h;
        }
    }
    if (setVisible) {
        tray.visibleWidth = newWidth;
        tray.visibleHeight = newHeight;
    }
    // Depends on both sizes above, so it comes after them; a failed enlargement leaves the content
    // smaller than asked.
    tray.hScrollShown = tray.visibleWidth < tray.contentWidth;
    tray.vScrollShown = tray.visibleHeight < tray.contentHeight;
    if (tray.windowHandle) tray.windowHandle->UpdateScrollBars(tray);
    return grew;
}

void ResizeTray(Puzzle& puzzle, int clientWidth, int clientHeight)
{
    Tray* tray = puzzle.currentTray;
    if (tray == nullptr) return;
    // A window that did not grow stops here, with its visible size and scroll bars already updated
    // by Resize.
    if (!Resize(*tray, clientWidth, clientHeight, true) || tray->surfaceDC.isNull()) return;
    int dx = 0;
    int dy = 0;
    if (!tray->hScrollShown && tray->scrollX != 0) {
        dx = tray->scrollX;
        // Zeroing the applied position too leaves ScrollTray no difference to work from, so these
        // pieces are shifted directly by the saved dx.
        tray->contentLeft = tray->scrollX = tray->appliedScrollX = 0;
    }
    if (!tray->vScrollShown && tray->scrollY != 0) {
        dy = tray->scrollY;
        tray->contentTop = tray->scrollY = tray->appliedScrollY = 0;
    }
    if (dx != 0 || dy != 0) ShiftTrayContents(puzzle, *tray, dx, dy);
    // A scroll position past what the grown window still needs is given up, and the pieces
    // follow, so the bar and the pieces always agree.
    const int highestX = std::max(0, tray->contentWidth - tray->visibleWidth);
    const int highestY = std::max(0, tray->contentHeight - tray->visibleHeight);
    const bool clamped = tray->scrollX > highestX || tray->scrollY > highestY;
    // The applied position still holds the old value, which gives ScrollTray its distance: content
    // 500, visible 450 and scroll 80 clamp to 50, and the pieces move right by 30.
    if (clamped) {
        tray->scrollX = std::min(tray->scrollX, highestX);
        tray->scrollY = std::min(tray->scrollY, highestY);
        ScrollTray(puzzle, tray->id);
        if (tray->windowHandle) tray->windowHandle->UpdateScrollBars(*tray);
    }
    const bool moved = dx != 0 || dy != 0 || clamped;
    RedrawArea(puzzle, {0, 0, tray->visibleWidth, tray->visibleHeight}, tray->id, moved ? tray->window : nullptr);
}

void FitTrayToPiece(Puzzle& puzzle, int index)
{
    const Piece& piece = puzzle.piece(index);
    if (piece.trayId == 0 || !puzzle.FindTray(piece.trayId, CursorMove::No)) return;
    Tray& tray = *puzzle.foundTray;
    Rect r = piece.GetBounds({.atPosition = true});
    if (piece.grouped) {
        if (!puzzle.FindGroup(piece.groupId, CursorMove::No)) return;
        r = puzzle.foundGroup->bounds;
    }
    bool grow = false;
    // Adding the scroll position turns a view coordinate into a distance from the content's left
    // edge. The old scroll is used here, before a strip on the left changes it.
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
        // With contentLeft -20 and a piece at -50, the width gains 30 and the scroll position
        // becomes 50.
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
    if (grow) Resize(tray, needW, needH, false);
}

bool CloseTray(Puzzle& puzzle, int id)
{
    // An unknown id and a tray that still holds pieces both answer false.
    if (!puzzle.FindTray(id, CursorMove::No) || !puzzle.foundTray->contents.isEmpty()) return false;
    puzzle.RemoveTrayRecord(id);
    return true;
}

int FindTrayByWindow(Puzzle& puzzle, const PieceWindow* window, bool makeCurrent)
{
    if (puzzle.trays.empty()) return 0;
    Tray* hit = nullptr;
    if (puzzle.currentTray != nullptr && puzzle.currentTray->window == window) {
        hit = puzzle.currentTray;
    } else {
        auto it = std::find_if(puzzle.trays.begin(), puzzle.trays.end(), [window](const Tray& t) { return t.window == window; });
        if (it != puzzle.trays.end()) hit = &*it;
    }
    // A miss never clears currentTray: even with makeCurrent set, it goes to the other branch and
    // makes foundTray null.
    if (hit != nullptr && makeCurrent)
        puzzle.currentTray = hit;
    else
        puzzle.foundTray = hit;
    return hit != nullptr ? hit->id : 0;
}
