#pragma once

#include "platform/rect.h"

#include <array>

class CoverMask;
class Region;
class Surface;

// The outline a shape is drawn with: none, or its border pixels (those with a 4-neighbour
// outside the shape) in black, except inside up to four gaps (rectangles of the shape's
// coordinates) where lines are left out.
struct ShapeOutline {
    bool drawn = false;
    std::array<Rect, 4> gaps{};
    int gapCount = 0;

    void addGap(const Rect& r) { gaps[static_cast<std::size_t>(gapCount++)] = r; }
};

// Draws the part of `shape` inside `area` (the shape's coordinates) onto `target`, the shape's
// (0, 0) at `at`: each pixel p takes the picture's pixel at pictureAt + p, white where that
// falls outside the picture, and the outline goes on top. Pixels outside the target are left
// alone. Straight from the picture's rows into the target's: no surface, no allocation.
void DrawShape(Surface& target, Point at, const Region& shape, const Rect& area, const Surface& picture,
               Point pictureAt, const ShapeOutline& outline);

// As DrawShape, onto only those pixels of `target` that `painted` (target coordinates) shows
// unpainted, marking them painted: the shape goes beneath what was painted before it. Returns
// how many pixels it painted.
int DrawShapeUnder(Surface& target, CoverMask& painted, Point at, const Region& shape, const Rect& area,
                   const Surface& picture, Point pictureAt, const ShapeOutline& outline);
