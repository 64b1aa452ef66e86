/*
 * Moves, hit-tests and draws one piece, working mostly in coordinates local to its bounding box.
 * Draw cuts the clip to that box and hands region, picture offset and outline to DrawShape.
 * OutlineOf decides from the set, grouped and outline flags whether a line is drawn and where it
 * has gaps; Draw and OutlinePixels both start from its answer.
 */
#include "model/piece.h"

#include "model/holder.h"
#include "platform/surface.h"

#include <cstdlib>

void Piece::MoveTo(int newX, int newY, Redraw redraw)
{
    if (set) return;
    x = newX;
    y = newY;
    // Paints only the new place and leaves the old one as it was. No neighbours are passed because
    // OutlineOf ignores them for a loose piece.
    if (redraw == Redraw::Yes) Draw(GetBounds({.atPosition = true}), 0, 0, {});
}

bool Piece::HitTest(const Holder* in, int px, int py) const
{
    if (set || in != holder) return false;
    if (px < x || px > x + width || py < y || py > y + height) return false;
    return region.contains(px - x, py - y);
}

bool Piece::IsNearHome(int bx, int by) const
{
    return !set && holder != nullptr && holder->isBoard() && std::abs(bx - homeX) <= kSnapDistance &&
           std::abs(by - homeY) <= kSnapDistance;
}

Rect Piece::GetBounds(BoundsOptions options) const
{
    Rect r = options.atPosition ? Rect::fromSize(x, y, width, height) : Rect::fromSize(0, 0, width, height);
    const int pull = tabDepth();
    auto pullIn = [&](auto isPulled) {
        if (isPulled(topEdge)) r.top += pull;
        if (isPulled(bottomEdge)) r.bottom -= pull;
        if (isPulled(leftEdge)) r.left += pull;
        if (isPulled(rightEdge)) r.right -= pull;
    };
    if (options.withoutTabs) pullIn([](EdgeKind e) { return e == EdgeKind::Tab; });
    // A side still Unset is pulled in here too.
    if (options.withoutKnobs) pullIn([](EdgeKind e) { return e != EdgeKind::Flat; });
    return r;
}

void Piece::Draw(const Rect& clip, int dx, int dy, SetNeighbours setNeighbours) const
{
    if (holder == nullptr || holder->surface == nullptr) return;
    // A piece at x 100, 60 wide, with a clip from 130 to 200 draws its local columns 30 to 60.
    const Rect local = clip.translated(-x, -y).intersected(Rect::fromSize(0, 0, width, height));
    if (local.isEmpty()) return;
    static const Surface kNoPicture;
    DrawShape(*holder->surface, {x - dx, y - dy}, region, local, pictureDC ? *pictureDC : kNoPicture,
              {pictureX, pictureY}, OutlineOf(setNeighbours));
}

Region Piece::OutlinePixels(SetNeighbours setNeighbours) const
{
    const ShapeOutline outline = OutlineOf(setNeighbours);
    if (!outline.drawn) return Region();
    Region gaps;
    for (int g = 0; g < outline.gapCount; ++g) gaps.unite(Region::rect(outline.gaps[static_cast<std::size_t>(g)]));
    return region.frame().subtracted(gaps);
}

ShapeOutline Piece::OutlineOf(SetNeighbours setNeighbours) const
{
    if (!set) return {.drawn = !grouped && drawOutline};
    // drawSetOutline gives a set piece its full frame, and with both flags off it gets none; only
    // drawOutline alone reaches the gaps below.
    if (drawSetOutline || !drawOutline) return {.drawn = drawSetOutline};

    // Set pieces lying side by side show no line between them: the frame is taken back along
    // every side whose neighbour is set too. A side whose neighbour is not set keeps its line,
    // so the corner pixels stay where the crossing side needs them.
    const int k2 = tabDepth();
    const int keepUp = setNeighbours.up ? 0 : 1;
    const int keepDown = setNeighbours.down ? 0 : 1;
    const int keepLeft = setNeighbours.left ? 0 : 1;
    const int keepRight = setNeighbours.right ? 0 : 1;
    // The box includes the tabs, so on a Tab side the cell starts one tab depth in. With depth 10
    // the gap starts at column 10, or 11 when the left neighbour is not set.
    const int columnsFrom = leftEdge == EdgeKind::Tab ? keepLeft + k2 : keepLeft;
    const int columnsTo = (rightEdge == EdgeKind::Tab ? width - k2 : width) - keepRight;
    const int rowsFrom = topEdge == EdgeKind::Tab ? keepUp + k2 : keepUp;
    const int rowsTo = (bottomEdge == EdgeKind::Tab ? height - k2 : height) - keepDown;

    ShapeOutline outline{.drawn = true};
    if (setNeighbours.up) {
        const int depth = topEdge == EdgeKind::Flat ? 1 : k2 + 1;
        outline.addGap({columnsFrom, 0, columnsTo, depth});
    }
    if (setNeighbours.down) {
        // For height 80 and depth 10, a knobbed bottom gets a gap over rows 69 to 79, the knob's
        // whole reach and the edge line; a Flat one only row 79.
        const int from = height - 1 - (bottomEdge == EdgeKind::Flat ? 0 : k2);
        outline.addGap({columnsFrom, from, columnsTo, height});
    }
    if (setNeighbours.left) {
        const int depth = leftEdge == EdgeKind::Flat ? 1 : k2 + 1;
        outline.addGap({0, rowsFrom, depth, rowsTo});
    }
    if (setNeighbours.right) {
        const int from = width - 1 - (rightEdge == EdgeKind::Flat ? 0 : k2);
        outline.addGap({from, rowsFrom, width, rowsTo});
    }
    return outline;
}
