/*
 * Fits the current tray to a new client size, then brings its scroll position and pieces back into
 * agreement before one redraw. An axis whose bar is gone returns to zero; one that still scrolls
 * is only pulled back to its new limit.
 */
#include "play/tray_ops.h"

#include "model/puzzle.h"
#include "model/tray_contents.h"
#include "play/render.h"

#include <algorithm>

void ResizeTray(Puzzle& puzzle, int clientWidth, int clientHeight)
{
    Tray* tray = puzzle.currentTray;
    if (tray == nullptr) return;
    // Resize runs before the surface is tested, so a tray without a surface still takes the new
    // size but is not redrawn.
    if (!Resize(*tray, clientWidth, clientHeight, VisibleSize::Set) || tray->surfaceDC.isNull()) return;
    int dx = 0;
    int dy = 0;
    // With no bar left the user could not scroll back, so the offset is dropped and the pieces are
    // shifted by the same amount.
    if (!tray->hScrollShown && tray->scrollX != 0) {
        dx = tray->scrollX;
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
    if (clamped) {
        // With content 500 wide and 420 visible the limit is 80, so a position of 100 becomes 80
        // and one of 50 stays.
        tray->scrollX = std::min(tray->scrollX, highestX);
        tray->scrollY = std::min(tray->scrollY, highestY);
        ScrollTray(puzzle, tray->id);
        if (tray->windowHandle) tray->windowHandle->UpdateScrollBars(*tray);
    }
    const bool moved = dx != 0 || dy != 0 || clamped;
    RedrawArea(puzzle, {0, 0, tray->visibleWidth, tray->visibleHeight}, *tray, moved ? Refresh::Now : Refresh::Later);
}
