/*
 * Finds the loose border pieces on the board and packs a list of pieces into a tray.
 * GatherIntoTray measures the pieces, lets LayOutInRows turn the sizes into corners, then moves
 * each piece to the corner of the same index. Resizing and redrawing wait until all have moved.
 */
#include "play/edge_pieces.h"

#include "model/puzzle.h"
#include "model/tray_contents.h"
#include "play/render.h"

#include <algorithm>

namespace {

// The room left between pieces laid out in a tray, so none touches another.
constexpr int kGap = 4;

bool OnPictureEdge(const Piece& piece)
{
    return piece.upNeighbour < 0 || piece.downNeighbour < 0 || piece.leftNeighbour < 0 || piece.rightNeighbour < 0;
}

}  // namespace

std::vector<int> LooseEdgePiecesOnBoard(const Puzzle& puzzle)
{
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(puzzle.pieces.size()); ++i) {
        const Piece& piece = puzzle.piece(i);
        if (!piece.set && !piece.grouped && piece.holder == &puzzle.board && OnPictureEdge(piece)) found.push_back(i);
    }
    return found;
}

std::vector<Point> LayOutInRows(std::span<const Point> sizes, int width, int gap)
{
    std::vector<Point> corners;
    corners.reserve(sizes.size());
    Point at{gap, gap};
    int rowHeight = 0;
    for (const Point& size : sizes) {
        // With width 100 and gap 4, boxes 40 wide go to x 4 and 48; a third at 92 would end at
        // 132, so it wraps. The first test keeps a box that is too wide from leaving an empty row
        // before it.
        if (at.x > gap && at.x + size.x > width) {
            at = {gap, at.y + rowHeight + gap};
            rowHeight = 0;
        }
        corners.push_back(at);
        at.x += size.x + gap;
        rowHeight = std::max(rowHeight, size.y);
    }
    return corners;
}

void GatherIntoTray(Puzzle& puzzle, Tray& tray, std::span<const int> pieces)
{
    std::vector<Point> sizes;
    for (int i : pieces) sizes.push_back({puzzle.piece(i).width, puzzle.piece(i).height});
    const std::vector<Point> corners = LayOutInRows(sizes, tray.visibleWidth, kGap);
    Rect left;
    Rect content{0, 0, tray.contentWidth, tray.contentHeight};
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        Piece& piece = puzzle.piece(pieces[n]);
        // Taken before the move, while the bounds still tell where on the board to redraw.
        left.unite(piece.GetBounds({.atPosition = true}));
        piece.holder = &tray;
        piece.MoveTo(corners[n].x, corners[n].y, Redraw::No);
        // Refiled only once holder and position are both new, as the grid looks pieces up by both.
        puzzle.Refile(piece);
        tray.contents.Add(pieces[n]);
        content.unite(piece.GetBounds({.atPosition = true}).inflated(kGap));
    }
    Resize(tray, content.right, content.bottom, VisibleSize::Keep);
    RedrawArea(puzzle, left, puzzle.board, Refresh::Now);
    RedrawArea(puzzle, {0, 0, tray.visibleWidth, tray.visibleHeight}, tray, Refresh::Now);
}
