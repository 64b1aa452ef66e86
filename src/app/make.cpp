#include "app/make.h"

#include "app/board_view.h"
#include "app/game.h"
#include "shell/dialogs.h"

#include <QScrollBar>
#include <QSize>
#include <QStyle>

#include <utility>

namespace {

void ReportLowResources(Game& game, DialogHost& host, QWidget* owner)
{
    ShowMessage(host, owner, game.shell.languageOffset, 14, 51);
}

// One axis of the frame: the whole puzzle when it needs no bar, else the view less the other
// bar's thickness, with this axis's bar shown and ranged.
int FitFrameAxis(QScrollBar* bar, bool needsBar, int size, int view, int otherBarThickness)
{
    if (needsBar) {
        const int visible = view - otherBarThickness;
        if (bar != nullptr) {
            ApplyScrollInfo(*bar, size, visible, 0);
            bar->show();
            bar->raise();
        }
        return visible;
    }
    if (bar != nullptr) bar->hide();
    return size;
}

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

}  // namespace

void ApplyScrollInfo(QScrollBar& bar, int maximum, int page, int position)
{
    bar.setRange(0, std::max(0, maximum - page));
    bar.setPageStep(page);
    bar.setValue(position);
}

void Make(Game& game, BoardView& board, const FrameScrollBars& bars, DialogHost& host, QWidget* owner)
{
    Puzzle& puzzle = game.puzzle;
    ShellState& shell = game.shell;
    const PuzzleSettings& settings = game.settings;
    SourceImage& picture = game.picture;

    if (puzzle.made) puzzle.Clear();
    if (puzzle.picturePath != settings.currentPicturePath) {
        puzzle.picturePath = settings.currentPicturePath;
        puzzle.fileName.clear();
    }
    const int clientRight = board.width();
    const int clientBottom = board.height();

    puzzle.columns = settings.columns;
    puzzle.rows = settings.rows;
    puzzle.pictureWidth = picture.pixelWidth;
    puzzle.pictureHeight = picture.pixelHeight;
    puzzle.previewX = picture.previewX;
    puzzle.previewY = picture.previewY;
    puzzle.previewWidth = picture.previewWidth;
    puzzle.previewHeight = picture.previewHeight;
    puzzle.originX = shell.frameOriginX;
    puzzle.originY = shell.frameOriginY;
    puzzle.width = settings.width;
    puzzle.height = settings.height;

    if (!picture.RenderAtSize(puzzle.width, puzzle.height)) {
        ReportLowResources(game, host, owner);
        return;
    }

    puzzle.board.visibleWidth = clientRight;
    puzzle.board.visibleHeight = clientBottom;
    puzzle.scatterLeft = shell.boardLeft;
    puzzle.scatterTop = shell.boardTop;

    const int barThickness = board.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const auto [horizontal, vertical] = FrameBarsNeeded(QSize(puzzle.width, puzzle.height),
                                                       QSize(shell.frameViewWidth, shell.frameViewHeight), barThickness);
    puzzle.frameVisibleWidth = FitFrameAxis(bars.horizontal, horizontal, puzzle.width, shell.frameViewWidth, barThickness);
    puzzle.frameVisibleHeight = FitFrameAxis(bars.vertical, vertical, puzzle.height, shell.frameViewHeight, barThickness);

    FillRect(shell.backgroundSurface, shell.backgroundSurface.rect(), kWhite);
    DrawRectangle(shell.backgroundSurface,
                  Rect::fromSize(puzzle.originX, puzzle.originY, puzzle.frameVisibleWidth, puzzle.frameVisibleHeight));

    if (shell.boardSurface.width() != clientRight || shell.boardSurface.height() != clientBottom) {
        if (!MakeSurface(shell.boardSurface, clientRight, clientBottom)) {
            ReportLowResources(game, host, owner);
            return;
        }
    }
    const Rect play{shell.boardLeft, shell.boardTop, clientRight, clientBottom};
    Blit(shell.boardSurface, play.left, play.top, play.width(), play.height(), shell.backgroundSurface, play.left,
         play.top, RasterOp::Copy);
    Blit(shell.boardSurface, puzzle.previewX, puzzle.previewY, puzzle.previewWidth, puzzle.previewHeight,
         picture.previewDC, 0, 0, RasterOp::Copy);

    puzzle.pictureDC = &picture.fullDC;
    puzzle.previewDC = &picture.previewDC;
    puzzle.board.surface = &shell.boardSurface;
    puzzle.backgroundDC = &shell.backgroundSurface;
    puzzle.board.window = &board;

    puzzle.style = settings.style;
    puzzle.drawOutline = shell.drawOutline;
    puzzle.drawSetOutline = shell.drawSetOutline;

    switch (puzzle.Generate()) {
    case GenerateResult::Made:
    case GenerateResult::NothingToMake: break;
    case GenerateResult::MadeWithFaults:
    case GenerateResult::OutOfMemory: ReportLowResources(game, host, owner); break;
    }
    board.viewport()->update(QRect(0, shell.boardRect.top, shell.boardRect.width(), shell.boardRect.height()));
}
