#pragma once

#include "platform/rect.h"

#include <cstdint>
#include <vector>

class Region;

// Which pixels of a rectangle are already covered, for walking shapes from the top of a stack
// down: a shape wholly under those above it adds nothing and need not be drawn. Pixels are
// counted in tiles, so a shape over full tiles is passed over without looking at its pixels.
class Coverage {
public:
    explicit Coverage(const Rect& area);

    // Covers the pixels of `shape` inside `clip` (the shape's coordinates), the shape's (0, 0)
    // at `at`; answers whether any of them was not covered before.
    bool Cover(const Region& shape, const Rect& clip, Point at);
    // Every pixel of the rectangle is covered.
    [[nodiscard]] bool IsFull() const { return fullTiles_ == tileCount(); }

private:
    static constexpr int kTile = 16;
    [[nodiscard]] int tileCount() const { return tilesAcross_ * tilesDown_; }
    [[nodiscard]] int tilePixels(int tx, int ty) const;
    // Whether every tile that `r` (inside the area) touches is full.
    [[nodiscard]] bool AllFull(const Rect& r) const;

    Rect area_;
    int tilesAcross_ = 0;
    int tilesDown_ = 0;
    int fullTiles_ = 0;
    std::vector<std::uint8_t> covered_;   // one byte a pixel, row by row over the area
    std::vector<std::int32_t> tileCovered_;  // covered pixels in each tile
};
