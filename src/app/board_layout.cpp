#include "app/board_layout.h"

#include "app/game.h"
#include "play/board_commands.h"
#include "play/render.h"

#include <QRect>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {

// Which of the frame's bars a puzzle of `size` needs in a view of `view`. Each bar lies along
// the view's edge, inside it, so an axis that fits alone may not fit beside the other's bar.
std::pair<bool, bool> FrameBarsNeeded(QSize size, QSize view, int thickness)
{
    const bool wide = size.width() > view.width();
    const bool tall = size.height() > view.height();
    bool horizontal = wide || (tall && size.width() > view.width() - thickness);
    const bool vertical = tall || (horizontal && size.height() > view.height() - thickness);
    horizontal = horizontal || (vertical && size.width() > view.width() - thickness);
    return {horizontal, vertical};
}

// One bar of the frame: shown at `place`, ranged over the puzzle's `size` with a page of
// `visible`, at `position`; or hidden.
void FitBar(QScrollBar* bar, bool shown, int size, int visible, int position, const QRect& place)
{
    if (bar == nullptr) return;
    if (!shown) {
        bar->hide();
        return;
    }
    ApplyScrollInfo(*bar, size, visible, position);
    bar->setGeometry(place);
    bar->show();
    bar->raise();
}

}  // namespace

void ApplyScrollInfo(QScrollBar& bar, int maximum, int page, int position)
{
    bar.setRange(0, std::max(0, maximum - page));
    bar.setPageStep(page);
    bar.setValue(position);
}

Point FrameOriginIn(const ShellState& shell, QSize client)
{
    return {std::max(shell.boardLeft, client.width() - shell.frameViewWidth),
            std::max(shell.boardTop, client.height() - shell.frameViewHeight)};
}

QSize FrameViewIn(const ShellState& shell, QSize client)
{
    return {std::clamp(client.width() - shell.frameOriginX, 0, shell.frameViewWidth),
            std::clamp(client.height() - shell.frameOriginY, 0, shell.frameViewHeight)};
}

bool FitFrame(Puzzle& puzzle, const FrameScrollBars& bars, QSize view, int barThickness)
{
    const auto [horizontal, vertical] = FrameBarsNeeded(QSize(puzzle.width, puzzle.height), view, barThickness);
    // An axis with a bar shows the view less the other bar's thickness, the whole puzzle else.
    puzzle.frameVisibleWidth = horizontal ? std::max(1, view.width() - barThickness) : puzzle.width;
    puzzle.frameVisibleHeight = vertical ? std::max(1, view.height() - barThickness) : puzzle.height;
    Holder& board = puzzle.board;
    const int scrollX = std::clamp(board.scrollX, 0, std::max(0, puzzle.width - puzzle.frameVisibleWidth));
    const int scrollY = std::clamp(board.scrollY, 0, std::max(0, puzzle.height - puzzle.frameVisibleHeight));
    const bool scrolled = scrollX != board.scrollX || scrollY != board.scrollY;
    board.scrollX = scrollX;
    board.scrollY = scrollY;
    const int left = puzzle.originX;
    const int top = puzzle.originY;
    const int t = barThickness;
    FitBar(bars.horizontal, horizontal, puzzle.width, puzzle.frameVisibleWidth, scrollX,
           QRect(left, top + view.height() - t, std::max(1, view.width() - t), t));
    FitBar(bars.vertical, vertical, puzzle.height, puzzle.frameVisibleHeight, scrollY,
           QRect(left + view.width() - t, top, t, std::max(1, view.height() - t)));
    return scrolled;
}

bool LayOutBoard(Game& game, const FrameScrollBars& bars, QSize client, int barThickness)
{
    ShellState& shell = game.shell;
    Puzzle& puzzle = game.puzzle;
    if (!puzzle.made) {
        // The next Make lays the frame out here.
        const Point origin = FrameOriginIn(shell, client);
        shell.frameOriginX = origin.x;
        shell.frameOriginY = origin.y;
        return false;
    }
    FitFrame(puzzle, bars, FrameViewIn(shell, client), barThickness);
    // The frame's outline (and the pattern) at its new visible size.
    FillRect(shell.backgroundSurface, shell.backgroundSurface.rect(), kWhite);
    DrawFrameBackground(puzzle);
    if (shell.boardSurface.width() != client.width() || shell.boardSurface.height() != client.height()) {
        // The board keeps the surface it has when a new one cannot be had.
        Surface resized;
        if (MakeSurface(resized, client.width(), client.height())) shell.boardSurface = std::move(resized);
    }
    puzzle.board.visibleWidth = shell.boardSurface.width();
    puzzle.board.visibleHeight = shell.boardSurface.height();
    const bool gathered = GatherPiecesInto(puzzle, client.width(), client.height());
    RedrawArea(puzzle, {0, 0, puzzle.board.visibleWidth, puzzle.board.visibleHeight}, puzzle.board, Refresh::Now);
    return gathered;
}
