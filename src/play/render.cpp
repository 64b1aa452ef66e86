#include "play/render.h"

#include "model/holder.h"
#include "model/piece_window.h"
#include "model/puzzle.h"
#include "platform/coverage.h"
#include "platform/shape_drawing.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Takes `cut` (inside `remainder`) off the remainder when what is left is still a rectangle:
// the cut spans the remainder's whole width or height at one of its ends.
Rect SubtractIfRectangle(const Rect& remainder, const Rect& cut)
{
    const bool fullWidth = cut.left <= remainder.left && cut.right >= remainder.right;
    const bool fullHeight = cut.top <= remainder.top && cut.bottom >= remainder.bottom;
    if (fullWidth && fullHeight) return {};
    Rect r = remainder;
    if (fullWidth && cut.top <= r.top) {
        r.top = cut.bottom;
    } else if (fullWidth && cut.bottom >= r.bottom) {
        r.bottom = cut.top;
    } else if (fullHeight && cut.left <= r.left) {
        r.left = cut.right;
    } else if (fullHeight && cut.right >= r.right) {
        r.right = cut.left;
    }
    return r.isEmpty() ? Rect{} : r;
}

SetNeighbours SetNeighboursOf(const Puzzle& puzzle, const Piece& piece)
{
    auto isSet = [&](int neighbour) {
        return neighbour >= 0 && puzzle.piece(neighbour).set;
    };
    return {isSet(piece.upNeighbour), isSet(piece.downNeighbour), isSet(piece.leftNeighbour),
            isSet(piece.rightNeighbour)};
}

// The piece's box, or its solid core, where the window shows it: set pieces are shifted by
// the frame's scroll position and show only inside the visible frame.
Rect ShownBounds(const Puzzle& puzzle, const Piece& piece, BoundsOptions options)
{
    const Rect r = piece.GetBounds(options);
    if (!piece.set) return r;
    return r.translated(-puzzle.board.scrollX, -puzzle.board.scrollY)
        .intersected(GetFrameView(puzzle, FrameView::Unscrolled));
}

// Background of the part of the rectangle no piece covers: white, and on the board the
// preview and the frame from the background surface.
void FillBackground(Puzzle& puzzle, const Rect& remainder, const Holder& holder, Surface& target)
{
    Surface& scratch = puzzle.redrawDC;
    Blit(scratch, remainder.left, remainder.top, remainder.width(), remainder.height(), scratch, 0, 0,
         RasterOp::Whiteness);
    if (holder.isBoard()) {
        const Rect preview = Rect::fromSize(puzzle.previewX, puzzle.previewY, puzzle.previewWidth, puzzle.previewHeight)
                                 .intersected(remainder);
        if (!preview.isEmpty() && puzzle.previewDC != nullptr)
            Blit(scratch, preview.left, preview.top, preview.width(), preview.height(), *puzzle.previewDC,
                 preview.left - puzzle.previewX, preview.top - puzzle.previewY, RasterOp::Copy);
        const Rect frame = GetFrameView(puzzle, FrameView::Unscrolled);
        if (puzzle.backgroundDC != nullptr)
            Blit(scratch, frame.left, frame.top, frame.width(), frame.height(), *puzzle.backgroundDC, frame.left,
                 frame.top, RasterOp::Copy);
    }
    Blit(target, remainder.left, remainder.top, remainder.width(), remainder.height(), scratch, remainder.left,
         remainder.top, RasterOp::Copy);
}

// The part of a piece that one redraw paints: `clip` in the piece's stored coordinates, as
// Piece::Draw and DrawGroupPart take it.
struct ShownPart {
    int index;
    Rect clip;
};

// What piece `index` paints of `rect` (window coordinates), if anything: the clip to draw it
// with, and the pixels that draw covers, as a shape with its place.
struct PaintedPixels {
    Rect clip;
    const Region* shape = nullptr;
    Rect area;  // of the shape's coordinates
    Point at;   // where the shape's (0, 0) lies in the window
};

std::optional<PaintedPixels> PaintedBy(const Puzzle& puzzle, int index, const Rect& rect, const Rect& scrolledFrame)
{
    const Piece& piece = puzzle.piece(index);
    Rect b = piece.GetBounds({.atPosition = true});
    Rect clip = rect;
    if (piece.set) {
        // Set pieces keep unscrolled coordinates and show only inside the visible frame.
        if (!b.intersects(scrolledFrame)) return std::nullopt;
        clip = rect.translated(puzzle.board.scrollX, puzzle.board.scrollY);
        b = b.intersected(scrolledFrame);
    }
    const Rect d = clip.intersected(b);
    if (d.isEmpty()) return std::nullopt;
    if (piece.grouped) {
        const PieceGroup* group = puzzle.GroupWithId(piece.groupId);
        if (group == nullptr) return std::nullopt;
        const Rect area = d.translated(-group->x, -group->y).intersected(Rect::fromSize(0, 0, group->width, group->height));
        return PaintedPixels{d, &group->region, area, {group->x, group->y}};
    }
    const int dx = piece.set ? puzzle.board.scrollX : 0;
    const int dy = piece.set ? puzzle.board.scrollY : 0;
    const Rect area = d.translated(-piece.x, -piece.y).intersected(Rect::fromSize(0, 0, piece.width, piece.height));
    return PaintedPixels{d, &piece.region, area, {piece.x - dx, piece.y - dy}};
}

// Whether the pieces found lie so many deep over the rectangle that finding the hidden ones
// costs less than drawing them: measured, a board a few pieces deep draws faster without.
bool LieDeep(const Puzzle& puzzle, const std::vector<int>& topFirst, const Rect& rect)
{
    constexpr long long kDeep = 16;
    const long long limit = kDeep * rect.width() * rect.height();
    long long covered = 0;
    for (int index : topFirst) {
        const Piece& piece = puzzle.piece(index);
        covered += static_cast<long long>(piece.width) * piece.height;
        if (covered > limit) return true;
    }
    return false;
}

// The pieces a redraw of `rect` paints, top first. Where they lie deep, those wholly under the
// pieces above them change no pixel and are left out, and the walk ends once the rectangle is
// covered.
std::vector<ShownPart> ShownPartsOf(const Puzzle& puzzle, const std::vector<int>& topFirst, const Rect& rect)
{
    std::vector<ShownPart> shown;
    const Rect scrolledFrame = GetFrameView(puzzle, FrameView::Scrolled);
    std::optional<Coverage> coverage;
    if (LieDeep(puzzle, topFirst, rect)) coverage.emplace(rect);
    for (int index : topFirst) {
        const std::optional<PaintedPixels> painted = PaintedBy(puzzle, index, rect, scrolledFrame);
        if (!painted) continue;
        if (coverage && !coverage->Cover(*painted->shape, painted->area, painted->at)) continue;
        shown.push_back({index, painted->clip});
        if (coverage && coverage->IsFull()) break;
    }
    return shown;
}

}  // namespace

Rect GetFrameView(const Puzzle& puzzle, FrameView view)
{
    const int sx = view == FrameView::Scrolled ? puzzle.board.scrollX : 0;
    const int sy = view == FrameView::Scrolled ? puzzle.board.scrollY : 0;
    return Rect::fromSize(puzzle.originX + sx, puzzle.originY + sy, puzzle.frameVisibleWidth, puzzle.frameVisibleHeight);
}

namespace {

// The pieces of the holder that may reach into `rect`, top first, when the puzzle's piece grid
// tells them for fewer than a walk of the whole z-order; nothing otherwise.
std::optional<std::vector<int>> FiledTopFirst(const Puzzle& puzzle, const Rect& rect, const Holder& holder)
{
    const PieceGrid& grid = puzzle.pieceGrid;
    if (!grid.isBuilt() || rect.isEmpty()) return std::nullopt;
    // Set pieces are filed where they lie unscrolled, and show shifted by the frame's scroll.
    const Rect unscrolled = rect.translated(puzzle.board.scrollX, puzzle.board.scrollY);
    const bool scrolled = holder.isBoard() && !(unscrolled == rect);
    const std::size_t entries = grid.CountIn(holder, rect) + (scrolled ? grid.CountIn(holder, unscrolled) : 0);
    // Sorting the entries by level costs several steps of the walk each.
    if (entries > puzzle.order.size() / 8) return std::nullopt;
    std::vector<int> filed;
    filed.reserve(entries);
    grid.Collect(holder, rect, filed);
    if (scrolled) grid.Collect(holder, unscrolled, filed);
    std::sort(filed.begin(), filed.end(), [&](int a, int b) { return puzzle.piece(a).level > puzzle.piece(b).level; });
    filed.erase(std::unique(filed.begin(), filed.end()), filed.end());
    return filed;
}

// Walks the piece indices [top, bottom), top first: collects the pieces that reach into the
// rectangle and stops once the solid cores met so far cover it, since nothing lower can show.
template <typename Level>
PiecesInArea WalkDown(const Puzzle& puzzle, const Rect& rect, const Holder& holder, Level top, Level bottom)
{
    PiecesInArea found;
    Rect remainder = rect;
    for (Level level = top; level != bottom && !remainder.isEmpty(); ++level) {
        const Piece& piece = puzzle.piece(*level);
        if (!piece.visible || piece.holder != &holder) continue;
        // Most pieces lie elsewhere: their plain box, moved as set pieces are, tells so before
        // any bounds are worked out.
        const int shiftX = piece.set ? puzzle.board.scrollX : 0;
        const int shiftY = piece.set ? puzzle.board.scrollY : 0;
        if (!Rect::fromSize(piece.x - shiftX, piece.y - shiftY, piece.width, piece.height).intersects(remainder)) continue;
        if (ShownBounds(puzzle, piece, {.atPosition = true}).intersects(remainder)) found.topFirst.push_back(*level);
        const Rect core = ShownBounds(puzzle, piece, {.atPosition = true, .withoutKnobs = true}).intersected(remainder);
        if (!core.isEmpty()) remainder = SubtractIfRectangle(remainder, core);
    }
    found.uncovered = remainder;
    return found;
}

}  // namespace

PiecesInArea FindPiecesInArea(const Puzzle& puzzle, const Rect& rect, const Holder& holder)
{
    if (const std::optional<std::vector<int>> filed = FiledTopFirst(puzzle, rect, holder))
        return WalkDown(puzzle, rect, holder, filed->begin(), filed->end());
    return WalkDown(puzzle, rect, holder, puzzle.order.rbegin(), puzzle.order.rend());
}

void RedrawArea(Puzzle& puzzle, const Rect& rect, Holder& holder, Refresh refresh)
{
    if (holder.surface == nullptr) return;
    Surface& target = *holder.surface;
    const int w = holder.visibleWidth;
    const int h = holder.visibleHeight;
    // The scratch is reused while the window keeps its size: only the remainder is read back
    // from it before the whole is overwritten with the composite.
    if ((puzzle.redrawDC.width() != w || puzzle.redrawDC.height() != h) && !MakeSurface(puzzle.redrawDC, w, h))
        return;

    const PiecesInArea found = FindPiecesInArea(puzzle, rect, holder);
    if (!found.uncovered.isEmpty()) FillBackground(puzzle, found.uncovered, holder, target);
    const std::vector<ShownPart> shown = ShownPartsOf(puzzle, found.topFirst, rect.intersected(target.rect()));

    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        const Piece& piece = puzzle.piece(it->index);
        if (piece.grouped)
            DrawGroupPart(puzzle, it->clip, it->index);
        else if (piece.set)
            piece.Draw(it->clip, puzzle.board.scrollX, puzzle.board.scrollY, SetNeighboursOf(puzzle, piece));
        else
            piece.Draw(it->clip, 0, 0, SetNeighboursOf(puzzle, piece));
    }

    Blit(puzzle.redrawDC, 0, 0, w, h, target, 0, 0, RasterOp::Copy);
    if (refresh == Refresh::Now && holder.window != nullptr) holder.window->Refresh(rect);
}

void DrawGroupPart(Puzzle& puzzle, const Rect& clip, int index)
{
    const Piece& piece = puzzle.piece(index);
    if (piece.holder == nullptr || piece.holder->surface == nullptr || !puzzle.FindGroup(piece.groupId, CursorMove::No))
        return;
    const PieceGroup& group = *puzzle.foundGroup;
    // Only the clipped part of the group's picture is made, so redrawing a large group costs
    // its visible area, not members × group area.
    const Rect area = clip.translated(-group.x, -group.y).intersected(Rect::fromSize(0, 0, group.width, group.height));
    if (area.isEmpty()) return;
    static const Surface kNoPicture;
    DrawShape(*piece.holder->surface, {group.x, group.y}, group.region, area,
              puzzle.pictureDC ? *puzzle.pictureDC : kNoPicture, {group.pictureX, group.pictureY},
              {.drawn = puzzle.drawOutline});
}
