#pragma once

// The oracle for everything that draws pieces: a holder's window drawn the plain way, pixel by
// pixel. White first; on the board the preview and the visible frame from the background; then
// every visible piece of the holder in z-order from its region and the picture, with the
// outline its state asks for. A grouped piece paints the group's region inside its own box, as
// the group is one picture. Nothing here is quick or clever on purpose.

#include "model/puzzle.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <string>

namespace reference {

inline Pixel PictureAt(const Surface* picture, int x, int y)
{
    if (picture == nullptr || x < 0 || y < 0 || x >= picture->width() || y >= picture->height()) return kWhite;
    return picture->pixel(x, y);
}

// Whether (x, y) of `region` has a 4-neighbour outside it.
inline bool OnBorder(const Region& region, int x, int y)
{
    return !region.contains(x - 1, y) || !region.contains(x + 1, y) || !region.contains(x, y - 1) ||
           !region.contains(x, y + 1);
}

inline bool IsSet(const Puzzle& puzzle, int neighbour) { return neighbour >= 0 && puzzle.piece(neighbour).set; }

inline void PaintPiece(const Puzzle& puzzle, const Piece& piece, const Holder& holder, Surface& out)
{
    const Rect frameView = Rect::fromSize(puzzle.originX, puzzle.originY, puzzle.frameVisibleWidth, puzzle.frameVisibleHeight);
    const int shiftX = piece.set ? -puzzle.board.scrollX : 0;
    const int shiftY = piece.set ? -puzzle.board.scrollY : 0;
    const PieceGroup* group = piece.grouped ? puzzle.GroupWithId(piece.groupId) : nullptr;
    const Region outline =
        piece.grouped ? Region() : piece.OutlinePixels({IsSet(puzzle, piece.upNeighbour), IsSet(puzzle, piece.downNeighbour),
                                                        IsSet(puzzle, piece.leftNeighbour), IsSet(puzzle, piece.rightNeighbour)});
    for (int ly = 0; ly < piece.height; ++ly)
        for (int lx = 0; lx < piece.width; ++lx) {
            const int wx = piece.x + lx + shiftX;
            const int wy = piece.y + ly + shiftY;
            if (wx < 0 || wy < 0 || wx >= holder.visibleWidth || wy >= holder.visibleHeight) continue;
            if (piece.set && !frameView.contains(wx, wy)) continue;
            Pixel colour = 0;
            if (group != nullptr) {
                const int gx = piece.x + lx - group->x;
                const int gy = piece.y + ly - group->y;
                if (!group->region.contains(gx, gy)) continue;
                const bool line = puzzle.drawOutline && OnBorder(group->region, gx, gy);
                colour = line ? kBlack : PictureAt(puzzle.pictureDC, group->pictureX + gx, group->pictureY + gy);
            } else {
                if (!piece.region.contains(lx, ly)) continue;
                colour = outline.contains(lx, ly) ? kBlack : PictureAt(piece.pictureDC, piece.pictureX + lx, piece.pictureY + ly);
            }
            out.setPixel(wx, wy, colour);
        }
}

// The holder's window as the plain drawing shows it.
inline Surface Drawing(const Puzzle& puzzle, const Holder& holder)
{
    Surface out(holder.visibleWidth, holder.visibleHeight, kWhite);
    if (holder.isBoard()) {
        for (int y = 0; y < puzzle.previewHeight; ++y)
            for (int x = 0; x < puzzle.previewWidth; ++x)
                if (puzzle.previewX + x < out.width() && puzzle.previewY + y < out.height() && puzzle.previewDC != nullptr &&
                    x < puzzle.previewDC->width() && y < puzzle.previewDC->height())
                    out.setPixel(puzzle.previewX + x, puzzle.previewY + y, puzzle.previewDC->pixel(x, y));
        const Rect frame = Rect::fromSize(puzzle.originX, puzzle.originY, puzzle.frameVisibleWidth, puzzle.frameVisibleHeight)
                               .intersected(out.rect());
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.left; x < frame.right; ++x) out.setPixel(x, y, puzzle.backgroundDC->pixel(x, y));
    }
    for (int index : puzzle.order) {
        const Piece& piece = puzzle.piece(index);
        if (piece.visible && piece.holder == &holder) PaintPiece(puzzle, piece, holder, out);
    }
    return out;
}

// The first pixel where `actual` (a holder's composite surface) differs from the plain drawing,
// as a failure; the part of the surface the window does not show is not compared.
inline testing::AssertionResult MatchesDrawing(const Puzzle& puzzle, const Holder& holder, const Surface& actual)
{
    const Surface expected = Drawing(puzzle, holder);
    if (actual.width() < expected.width() || actual.height() < expected.height())
        return testing::AssertionFailure() << "the surface is " << actual.width() << " x " << actual.height();
    int wrong = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && wrong++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(actual.pixel(x, y)) +
                        ", drawn plainly " + std::to_string(expected.pixel(x, y));
    if (wrong == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels differ; first " << first;
}

}  // namespace reference
