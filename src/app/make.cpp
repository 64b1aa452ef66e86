#include "app/make.h"

#include "app/board_view.h"
#include "app/game.h"
#include "model/dimensions.h"
#include "play/render.h"
#include "shell/dialogs.h"

#include <QSize>
#include <QStyle>

namespace {

constexpr int kTooSmallForThePieces = 80;
constexpr int kInputErrorCaption = 12;

void ReportLowResources(Game& game, DialogHost& host, QWidget* owner)
{
    ShowMessage(host, owner, game.shell.languageOffset, 14, 51);
}

}  // namespace

bool Make(Game& game, BoardView& board, const FrameScrollBars& bars, DialogHost& host, QWidget* owner,
          std::optional<Point> fileFrameOrigin, MakeFinish finish)
{
    Puzzle& puzzle = game.puzzle;
    ShellState& shell = game.shell;
    const PuzzleSettings& settings = game.settings;
    SourceImage& picture = game.picture;

    // A size set alone below the pieces chosen before would cut pieces of no pixel: refused,
    // and the puzzle in play stays.
    if (!LeavesAPixelPerPiece(settings)) {
        ShowMessage(host, owner, shell.languageOffset, kTooSmallForThePieces, kInputErrorCaption);
        return false;
    }
    if (puzzle.made) puzzle.Clear();
    if (puzzle.picturePath != settings.currentPicturePath) {
        puzzle.picturePath = settings.currentPicturePath;
        puzzle.fileName.clear();
    }
    const int clientRight = board.width();
    const int clientBottom = board.height();
    // The origin a puzzle file gave its frame is that puzzle's alone: every other Make lays the
    // frame out as this window does.
    const Point origin = fileFrameOrigin.value_or(FrameOriginIn(shell, QSize(clientRight, clientBottom)));
    shell.frameOriginX = origin.x;
    shell.frameOriginY = origin.y;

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
        return false;
    }

    puzzle.board.visibleWidth = clientRight;
    puzzle.board.visibleHeight = clientBottom;
    puzzle.scatterLeft = shell.boardLeft;
    puzzle.scatterTop = shell.boardTop;

    const int barThickness = board.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    FitFrame(puzzle, bars, FrameViewIn(shell, QSize(clientRight, clientBottom)), barThickness);

    FillRect(shell.backgroundSurface, shell.backgroundSurface.rect(), kWhite);
    DrawRectangle(shell.backgroundSurface,
                  Rect::fromSize(puzzle.originX, puzzle.originY, puzzle.frameVisibleWidth, puzzle.frameVisibleHeight));

    if (shell.boardSurface.width() != clientRight || shell.boardSurface.height() != clientBottom) {
        if (!MakeSurface(shell.boardSurface, clientRight, clientBottom)) {
            ReportLowResources(game, host, owner);
            return false;
        }
    }
    puzzle.pictureDC = &picture.fullDC;
    puzzle.previewDC = &picture.previewDC;
    puzzle.board.surface = &shell.boardSurface;
    puzzle.backgroundDC = &shell.backgroundSurface;
    puzzle.board.window = &board;

    puzzle.style = settings.style;
    puzzle.drawOutline = shell.drawOutline;
    puzzle.drawSetOutline = shell.drawSetOutline;
    puzzle.guideShown = shell.guideShown;

    const GenerateResult made = puzzle.Generate(finish == MakeFinish::Now ? Outlines::Cut : Outlines::ByCaller);
    // The board is painted once, the pieces over the background and the preview, rather than
    // piece by piece as they are cut; one that runs out of memory stays as Generate left it.
    if (made != GenerateResult::OutOfMemory && finish == MakeFinish::Now)
        RedrawArea(puzzle, {shell.boardLeft, shell.boardTop, clientRight, clientBottom}, puzzle.board, Refresh::Later);
    switch (made) {
    case GenerateResult::Made:
    case GenerateResult::NothingToMake: break;
    case GenerateResult::MadeWithFaults:
    case GenerateResult::OutOfMemory: ReportLowResources(game, host, owner); break;
    }
    board.viewport()->update(QRect(0, shell.boardRect.top, shell.boardRect.width(), shell.boardRect.height()));
    return puzzle.made;
}
