#include "model/piece.h"

#include "model/holder.h"
#include "platform/masked_image.h"
#include "platform/surface.h"

#include <cstdlib>

void Piece::MoveTo(int newX, int newY, Redraw redraw)
{
    if (set) return;
    x = newX;
    y = newY;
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
    if (options.withoutKnobs) pullIn([](EdgeKind e) { return e != EdgeKind::Flat; });
    return r;
}

void Piece::Draw(const Rect& clip, int dx, int dy, SetNeighbours setNeighbours) const
{
    if (holder == nullptr || holder->surface == nullptr) return;
    const Rect local = clip.translated(-x, -y).intersected(Rect::fromSize(0, 0, width, height));
    if (local.isEmpty()) return;
    static const Surface kNoPicture;
    MaskedImage masked = MakeMaskedImage(region, local, pictureDC ? *pictureDC : kNoPicture, {pictureX, pictureY});
    const Region outline = OutlinePixels(setNeighbours);
    if (!outline.isEmpty()) BlackenImage(masked, outline);
    DrawMasked(*holder->surface, x + local.left - dx, y + local.top - dy, masked);
}

Region Piece::OutlinePixels(SetNeighbours setNeighbours) const
{
    if (!set) return (!grouped && drawOutline) ? region.frame() : Region();
    if (drawSetOutline) return region.frame();
    if (!drawOutline) return Region();

    // Set pieces lying side by side show no line between them: the frame is taken back along
    // every side whose neighbour is set too. A side whose neighbour is not set keeps its line,
    // so the corner pixels stay where the crossing side needs them.
    const int k2 = tabDepth();
    const int keepUp = setNeighbours.up ? 0 : 1;
    const int keepDown = setNeighbours.down ? 0 : 1;
    const int keepLeft = setNeighbours.left ? 0 : 1;
    const int keepRight = setNeighbours.right ? 0 : 1;
    const int columnsFrom = leftEdge == EdgeKind::Tab ? keepLeft + k2 : keepLeft;
    const int columnsTo = (rightEdge == EdgeKind::Tab ? width - k2 : width) - keepRight;
    const int rowsFrom = topEdge == EdgeKind::Tab ? keepUp + k2 : keepUp;
    const int rowsTo = (bottomEdge == EdgeKind::Tab ? height - k2 : height) - keepDown;

    Region strips;
    if (setNeighbours.up) {
        const int depth = topEdge == EdgeKind::Flat ? 1 : k2 + 1;
        strips.unite(Region::rect({columnsFrom, 0, columnsTo, depth}));
    }
    if (setNeighbours.down) {
        const int from = height - 1 - (bottomEdge == EdgeKind::Flat ? 0 : k2);
        strips.unite(Region::rect({columnsFrom, from, columnsTo, height}));
    }
    if (setNeighbours.left) {
        const int depth = leftEdge == EdgeKind::Flat ? 1 : k2 + 1;
        strips.unite(Region::rect({0, rowsFrom, depth, rowsTo}));
    }
    if (setNeighbours.right) {
        const int from = width - 1 - (rightEdge == EdgeKind::Flat ? 0 : k2);
        strips.unite(Region::rect({from, rowsFrom, width, rowsTo}));
    }
    return region.frame().subtracted(strips);
}
