#include "play/render.h"

#include "model/holder.h"
#include "model/piece_window.h"
#include "model/puzzle.h"
#include "platform/cover_mask.h"
#include "platform/coverage.h"
#include "platform/parts.h"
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

// Where the background of a holder comes from: white, and on the board the preview and, over
// it, the frame's pattern from the background surface, each cut to its surface.
struct Background {
    Rect preview;
    const Surface* previewDC = nullptr;
    Point previewAt;  // where the preview surface's (0, 0) lies
    Rect frame;
    const Surface* pattern = nullptr;
};

Background BackgroundOf(const Puzzle& puzzle, const Holder& holder)
{
    Background b;
    if (!holder.isBoard()) return b;
    if (puzzle.previewDC != nullptr) {
        b.previewDC = puzzle.previewDC;
        b.previewAt = {puzzle.previewX, puzzle.previewY};
        b.preview = Rect::fromSize(puzzle.previewX, puzzle.previewY, puzzle.previewWidth, puzzle.previewHeight)
                        .intersected(puzzle.previewDC->rect().translated(puzzle.previewX, puzzle.previewY));
    }
    if (puzzle.backgroundDC != nullptr) {
        b.pattern = puzzle.backgroundDC;
        b.frame = GetFrameView(puzzle, FrameView::Unscrolled).intersected(puzzle.backgroundDC->rect());
    }
    return b;
}

// Lays the background of row y, [left, right), into the target; the run lies inside it.
void PaintBackgroundRun(const Background& b, Surface& target, int y, int left, int right)
{
    Pixel* out = target.scanline(y);
    std::fill(out + left, out + right, kWhite);
    auto copy = [&](const Rect& from, const Surface& source, Point origin) {
        if (y < from.top || y >= from.bottom) return;
        const int a = std::max(left, from.left);
        const int e = std::min(right, from.right);
        const Pixel* in = source.scanline(y - origin.y) - origin.x;
        if (a < e) std::copy(in + a, in + e, out + a);
    };
    if (!b.preview.isEmpty()) copy(b.preview, *b.previewDC, b.previewAt);
    if (!b.frame.isEmpty()) copy(b.frame, *b.pattern, {0, 0});
}

// Background of the part of the rectangle no piece covers, inside the target and the scratch.
void FillBackground(const Puzzle& puzzle, const Rect& remainder, const Holder& holder, Surface& target)
{
    const Background b = BackgroundOf(puzzle, holder);
    const Rect r = remainder.intersected(target.rect()).intersected(puzzle.redrawDC.rect());
    for (int y = r.top; y < r.bottom; ++y) PaintBackgroundRun(b, target, y, r.left, r.right);
}

// The background of every pixel no piece painted, as FillBackground lays it.
void PaintBackgroundUnder(const Puzzle& puzzle, const CoverMask& painted, const Holder& holder, Surface& target)
{
    const Background b = BackgroundOf(puzzle, holder);
    const Rect inTarget = target.rect();
    painted.ForEachUnpainted([&](int y, int left, int right) {
        if (y < inTarget.top || y >= inTarget.bottom) return;
        left = std::max(left, inTarget.left);
        right = std::min(right, inTarget.right);
        if (left < right) PaintBackgroundRun(b, target, y, left, right);
    });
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

// Paints what piece `index` shows of `cell` (window coordinates) beneath what is painted
// already; answers how many pixels that was.
int PaintUnder(const Puzzle& puzzle, int index, const Rect& cell, const Rect& scrolledFrame, CoverMask& painted,
               Surface& target)
{
    const Piece& piece = puzzle.piece(index);
    if (!piece.visible) return 0;
    if (!piece.grouped) piece.region.prefetch();
    const std::optional<PaintedPixels> part = PaintedBy(puzzle, index, cell, scrolledFrame);
    if (!part) return 0;
    static const Surface kNoPicture;
    if (piece.grouped) {
        const PieceGroup& group = *puzzle.GroupWithId(piece.groupId);
        return DrawShapeUnder(target, painted, part->at, *part->shape, part->area,
                              puzzle.pictureDC ? *puzzle.pictureDC : kNoPicture, {group.pictureX, group.pictureY},
                              {.drawn = puzzle.drawOutline});
    }
    return DrawShapeUnder(target, painted, part->at, *part->shape, part->area,
                          piece.pictureDC ? *piece.pictureDC : kNoPicture, {piece.pictureX, piece.pictureY},
                          piece.OutlineOf(piece.set ? SetNeighboursOf(puzzle, piece) : SetNeighbours{}));
}

// The set pieces that may show in `shown` (window coordinates, inside the visible frame), top
// first: they are filed where they lie unscrolled.
void SetPiecesIn(const Puzzle& puzzle, const Rect& shown, std::vector<int>& out)
{
    out.clear();
    if (shown.isEmpty()) return;
    const PieceGrid& grid = puzzle.pieceGrid;
    const Rect unscrolled = shown.translated(puzzle.board.scrollX, puzzle.board.scrollY);
    for (int cy = PieceGrid::CellOf(unscrolled.top); cy <= PieceGrid::CellOf(unscrolled.bottom - 1); ++cy)
        for (int cx = PieceGrid::CellOf(unscrolled.left); cx <= PieceGrid::CellOf(unscrolled.right - 1); ++cx)
            for (const PieceGrid::Entry& e : grid.InCell(puzzle.board, true, cx, cy))
                if (e.box.intersects(unscrolled)) out.push_back(e.index);
    std::sort(out.begin(), out.end(), [&](int a, int b) { return puzzle.piece(a).level > puzzle.piece(b).level; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Paints `cell` (inside one cell of the grid) of a holder whose pieces are filed there, from
// the top of the cell's pieces down, each pixel once: the cell is done once it is painted all
// over, however many pieces lie beneath. Set pieces, filed apart, are merged in by level.
// What no piece covers shows the background. Touches no pixel outside the cell.
void PaintFiledCell(const Puzzle& puzzle, const Rect& cell, const Holder& holder, Surface& target)
{
    CoverMask painted(cell);
    const Rect scrolledFrame = GetFrameView(puzzle, FrameView::Scrolled);
    std::vector<int> setPieces;
    if (holder.isBoard()) SetPiecesIn(puzzle, cell.intersected(GetFrameView(puzzle, FrameView::Unscrolled)), setPieces);
    long long unpainted = static_cast<long long>(cell.width()) * cell.height();
    std::size_t nextSet = 0;
    auto paintSetPiecesAbove = [&](int level) {
        for (; nextSet < setPieces.size() && puzzle.piece(setPieces[nextSet]).level > level && unpainted > 0; ++nextSet)
            unpainted -= PaintUnder(puzzle, setPieces[nextSet], cell, scrolledFrame, painted, target);
    };
    const std::span<const PieceGrid::Entry> loose =
        puzzle.pieceGrid.InCell(holder, false, PieceGrid::CellOf(cell.left), PieceGrid::CellOf(cell.top));
    for (auto e = loose.rbegin(); e != loose.rend() && unpainted > 0; ++e) {
        // Most pieces low in a pile lie under painted pixels: their filed box tells so before
        // the piece itself is looked at.
        const Rect box = e->box.intersected(cell);
        if (box.isEmpty() || painted.IsPainted(box)) continue;
        paintSetPiecesAbove(puzzle.piece(e->index).level);
        if (unpainted > 0) unpainted -= PaintUnder(puzzle, e->index, cell, scrolledFrame, painted, target);
    }
    paintSetPiecesAbove(-1);
    PaintBackgroundUnder(puzzle, painted, holder, target);
}

// Paints `rect` cell by cell as PaintFiledCell does, on several cores when the area is large:
// cells share no pixel, so the result is the same on any number of them.
void PaintFiledArea(const Puzzle& puzzle, const Rect& rect, const Holder& holder, Surface& target)
{
    const int left = PieceGrid::CellOf(rect.left);
    const int top = PieceGrid::CellOf(rect.top);
    const int across = PieceGrid::CellOf(rect.right - 1) - left + 1;
    const int down = PieceGrid::CellOf(rect.bottom - 1) - top + 1;
    auto paintCell = [&](std::size_t item) {
        const int cx = left + static_cast<int>(item % static_cast<std::size_t>(across));
        const int cy = top + static_cast<int>(item / static_cast<std::size_t>(across));
        const Rect cell =
            Rect::fromSize(cx * PieceGrid::kCell, cy * PieceGrid::kCell, PieceGrid::kCell, PieceGrid::kCell);
        PaintFiledCell(puzzle, cell.intersected(rect), holder, target);
    };
    const auto cells = static_cast<std::size_t>(across) * static_cast<std::size_t>(down);
    // Starting threads costs some tenths of a millisecond: small areas, a carry step's among
    // them, stay on this one.
    constexpr std::size_t kSharedFrom = 64;
    if (cells < kSharedFrom) {
        for (std::size_t item = 0; item < cells; ++item) paintCell(item);
    } else {
        RunEach(cells, paintCell);
    }
}

}  // namespace

PiecesInArea FindPiecesInArea(const Puzzle& puzzle, const Rect& rect, const Holder& holder)
{
    if (const std::optional<std::vector<int>> filed = FiledTopFirst(puzzle, rect, holder))
        return WalkDown(puzzle, rect, holder, filed->begin(), filed->end());
    return WalkDown(puzzle, rect, holder, puzzle.order.rbegin(), puzzle.order.rend());
}

namespace {

// Paints `rect` from the background up, the pieces that show there in z-order.
void DrawInZOrder(Puzzle& puzzle, const Rect& rect, Holder& holder, Surface& target)
{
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
}

}  // namespace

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

    if (puzzle.pieceGrid.isBuilt()) {
        const Rect area = rect.intersected(target.rect());
        if (!area.isEmpty()) PaintFiledArea(puzzle, area, holder, target);
    } else {
        DrawInZOrder(puzzle, rect, holder, target);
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
