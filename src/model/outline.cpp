#include "model/piece.h"

#include <new>

namespace {

// One knob: the circle inscribed in `square` joined to the body by `neck`, the half of the
// square nearer the body.
Region Knob(const Rect& square, const Rect& neck)
{
    return Region::ellipse(square).united(Region::rect(neck));
}

}  // namespace

bool Piece::BuildOutline(int originX, int originY)
{
    const int w = width;
    const int h = height;
    const int k = knobSize;
    const int d = tabDepth();
    const int hw = w / 2;
    const int hh = h / 2;

    // Tabs widen the bounding box.
    const int left = leftEdge == EdgeKind::Tab ? d : 0;
    const int top = topEdge == EdgeKind::Tab ? d : 0;
    const int right = rightEdge == EdgeKind::Tab ? d : 0;
    const int bottom = bottomEdge == EdgeKind::Tab ? d : 0;
    x -= left;
    y -= top;
    width = w + left + right;
    height = h + top + bottom;
    pictureX = x;
    pictureY = y;
    homeX = originX + pictureX;
    homeY = originY + pictureY;

    region = Region();
    try {
        // The body is the cell inside the widened box.
        Region outline = Region::rect({left, top, left + w, top + h});
        const int br = left + w;
        const int bb = top + h;
        const int cxL = left + hw - k;
        const int cxR = left + hw + k;
        const int cyT = top + hh - k;
        const int cyB = top + hh + k;

        // Tabs and sockets are built from the same numbers on both sides of a seam, so a tab
        // fills its neighbour's socket exactly. The order of the steps is part of the shape.
        if (leftEdge == EdgeKind::Tab) outline.unite(Knob({0, cyT, d, cyB}, {k, cyT, d, cyB}));
        if (rightEdge == EdgeKind::Tab) outline.unite(Knob({br, cyT, br + d, cyB}, {br, cyT, br + k, cyB}));
        if (topEdge == EdgeKind::Socket) outline.subtract(Knob({cxL, top, cxR, top + d}, {cxL, top, cxR, top + k}));
        if (bottomEdge == EdgeKind::Socket)
            outline.subtract(Knob({cxL, bb - d, cxR, bb}, {cxL, bb - k, cxR, bb}));
        if (leftEdge == EdgeKind::Socket) outline.subtract(Knob({left, cyT, left + d, cyB}, {left, cyT, left + k, cyB}));
        if (rightEdge == EdgeKind::Socket) outline.subtract(Knob({br - d, cyT, br, cyB}, {br - k, cyT, br, cyB}));
        if (topEdge == EdgeKind::Tab) outline.unite(Knob({cxL, 0, cxR, d}, {cxL, k, cxR, d}));
        if (bottomEdge == EdgeKind::Tab) outline.unite(Knob({cxL, bb, cxR, bb + d}, {cxL, bb, cxR, bb + k}));

        // A copy holds only what the outline needs: each step above leaves room for both shapes
        // it joined, which a million pieces would carry for good.
        region = outline;
    } catch (const std::bad_alloc&) {
        region = Region();
        return false;
    }
    return true;
}
