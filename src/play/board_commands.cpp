#include "play/board_commands.h"

#include "model/puzzle.h"
#include "play/carry.h"
#include "play/render.h"
#include "platform/blend.h"
#include "platform/region.h"
#include "platform/surface.h"

#include <algorithm>
#include <vector>

namespace {

// The area the scatter uses, from its top-left on: the whole board is rebuilt over it.
Rect BoardArea(const Puzzle& puzzle)
{
    return Rect::fromSize(puzzle.scatterLeft, puzzle.scatterTop, puzzle.board.visibleWidth, puzzle.board.visibleHeight);
}

}  // namespace

void ShufflePieces(Puzzle& puzzle)
{
    // The pieces are not drawn one by one as they move: the board is rebuilt over the whole
    // scatter area at the end, which would paint over every such drawing anyway.
    for (Piece& piece : puzzle.pieces) {
        if (piece.set || piece.holder != &puzzle.board || piece.grouped) continue;
        const Point at = puzzle.RandomScatterPoint(piece.width, piece.height);
        piece.MoveTo(at.x, at.y, Redraw::No);
    }
    puzzle.FilePieces();
    RedrawArea(puzzle, BoardArea(puzzle), puzzle.board, Refresh::Now);
}

namespace {

// The top-left that brings `box`, when it lies wholly beyond an edge of `area`, back just
// inside that edge; the box's own top-left otherwise.
Point BackInside(const Rect& box, const Rect& area)
{
    Point at{box.left, box.top};
    if (box.right <= area.left) at.x = area.left;
    if (box.bottom <= area.top) at.y = area.top;
    if (box.left >= area.right) at.x = std::max(area.left, area.right - box.width());
    if (box.top >= area.bottom) at.y = std::max(area.top, area.bottom - box.height());
    return at;
}

}  // namespace

bool GatherPiecesInto(Puzzle& puzzle, int width, int height)
{
    const Rect area{puzzle.scatterLeft, puzzle.scatterTop, width, height};
    bool moved = false;
    for (Piece& piece : puzzle.pieces) {
        if (piece.set || piece.grouped || piece.holder != &puzzle.board) continue;
        const Point at = BackInside(piece.GetBounds({.atPosition = true}), area);
        if (at.x == piece.x && at.y == piece.y) continue;
        piece.MoveTo(at.x, at.y, Redraw::No);
        puzzle.Refile(piece);
        moved = true;
    }
    for (PieceGroup& group : puzzle.groups) {
        if (group.holder != &puzzle.board) continue;
        const Point at = BackInside(group.bounds, area);
        const int dx = at.x - group.x;
        const int dy = at.y - group.y;
        if (dx == 0 && dy == 0) continue;
        for (int m : group.members) {
            Piece& member = puzzle.piece(m);
            member.MoveTo(member.x + dx, member.y + dy, Redraw::No);
            puzzle.Refile(member);
        }
        group.MoveTo(at.x, at.y);
        moved = true;
    }
    return moved;
}

void ShowHiddenPieces(Puzzle& puzzle)
{
    // Every set piece goes to the bottom, the last one in array order lowest, the others
    // keeping their order: what sending each down in turn leaves, in one pass.
    std::vector<LevelMove> moves;
    for (auto index = puzzle.pieces.size(); index-- > 0;)
        if (puzzle.pieces[index].set) moves.push_back({static_cast<int>(index), static_cast<int>(moves.size())});
    MoveToLevels(puzzle, std::move(moves));
    RedrawArea(puzzle, GetFrameView(puzzle, FrameView::Unscrolled), puzzle.board, Refresh::Now);
}

void DrawFrameBackground(Puzzle& puzzle)
{
    if (puzzle.backgroundDC == nullptr) return;
    Surface& background = *puzzle.backgroundDC;
    const Rect frame = GetFrameView(puzzle, FrameView::Unscrolled);
    DrawRectangle(background, frame);
    // The picture lies at the place of the set pieces, inside the frame's line.
    if (puzzle.guideShown && puzzle.pictureDC != nullptr)
        BlendOver(background, frame.inflated(-1),
                  *puzzle.pictureDC, {puzzle.originX - puzzle.board.scrollX, puzzle.originY - puzzle.board.scrollY},
                  kGuideStrength);
    if (!puzzle.patternShown) return;
    // Only the frame rectangle of the background is ever shown, so lines of pieces whose home
    // is scrolled out of view are cut off here rather than left behind outside the frame.
    for (const Piece& piece : puzzle.pieces) {
        const int dx = piece.homeX - puzzle.board.scrollX;
        const int dy = piece.homeY - puzzle.board.scrollY;
        const Rect box = Rect::fromSize(dx, dy, piece.width, piece.height);
        if (!box.intersects(frame)) continue;
        const Region line = piece.region.frame().intersected(Region::rect(frame.translated(-dx, -dy)));
        FillRegion(background, line, kBlack, dx, dy);
    }
}

bool FrameBackgroundScrolls(const Puzzle& puzzle) { return puzzle.patternShown || puzzle.guideShown; }

void RefreshPattern(Puzzle& puzzle, PatternToggle toggle)
{
    if (toggle == PatternToggle::Flip) puzzle.patternShown = !puzzle.patternShown;
    DrawFrameBackground(puzzle);
    RedrawArea(puzzle, GetFrameView(puzzle, FrameView::Unscrolled), puzzle.board, Refresh::Now);
}

void SetOutlineOptions(Puzzle& puzzle, OutlineOptions options)
{
    puzzle.drawOutline = options.drawOutline;
    puzzle.drawSetOutline = options.drawSetOutline;
    for (Piece& piece : puzzle.pieces) {
        piece.drawOutline = options.drawOutline;
        piece.drawSetOutline = options.drawSetOutline;
    }
    RedrawArea(puzzle, BoardArea(puzzle), puzzle.board, Refresh::Now);
    for (Tray& tray : puzzle.trays) RedrawArea(puzzle, {0, 0, tray.visibleWidth, tray.visibleHeight}, tray, Refresh::Now);
}
