/*
 * Records covered pixels twice over, as a byte for each pixel and a count for each tile. Cover
 * clips a shape to the area, gives up early when the tiles under it are full, and otherwise walks
 * the shape's bands and spans, marking bytes and raising counts. The bytes, the counts and
 * fullTiles_ must change together, since later calls go by a tile's count without reading its
 * bytes.
 */
#include "platform/coverage.h"

#include "platform/region.h"

#include <algorithm>
#include <cstddef>

// An empty area becomes the zero rectangle, which has no tiles: IsFull is then true from the start
// and Cover adds nothing. Tile counts round up, so 40 pixels take 3 tiles.
Coverage::Coverage(const Rect& area)
    : area_(area.isEmpty() ? Rect{} : area),
      tilesAcross_((area_.width() + kTile - 1) / kTile),
      tilesDown_((area_.height() + kTile - 1) / kTile),
      covered_(static_cast<std::size_t>(area_.width()) * static_cast<std::size_t>(area_.height()), 0),
      tileCovered_(static_cast<std::size_t>(tilesAcross_) * static_cast<std::size_t>(tilesDown_), 0)
{
}

// Tiles at the right and bottom edges may be cut short: in an area 40 wide, tile 2 has 40 - 32 = 8
// columns.
int Coverage::tilePixels(int tx, int ty) const
{
    const int w = std::min(kTile, area_.width() - tx * kTile);
    const int h = std::min(kTile, area_.height() - ty * kTile);
    return w * h;
}

bool Coverage::AllFull(const Rect& r) const
{
    // Edges are half-open, so the last tile comes from right - 1: a right edge at 32 ends in tile
    // 1, not 2.
    const int tx0 = (r.left - area_.left) / kTile;
    const int tx1 = (r.right - 1 - area_.left) / kTile;
    const int ty0 = (r.top - area_.top) / kTile;
    const int ty1 = (r.bottom - 1 - area_.top) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx)
            if (tileCovered_[static_cast<std::size_t>(ty * tilesAcross_ + tx)] != tilePixels(tx, ty)) return false;
    return true;
}

bool Coverage::Cover(const Region& shape, const Rect& clip, Point at)
{
    // The clip in the area's coordinates, then back in the shape's.
    const Rect placed = clip.translated(at.x, at.y).intersected(area_);
    if (placed.isEmpty() || AllFull(placed)) return false;
    const Rect local = placed.translated(-at.x, -at.y);
    bool added = false;
    const int width = area_.width();
    for (const Region::Band& band : shape.bands()) {
        const int top = std::max(band.top, local.top);
        const int bottom = std::min(band.bottom, local.bottom);
        if (top >= bottom) continue;
        for (const Region::Span& span : shape.spans(band)) {
            const int left = std::max(span.left, local.left) + at.x - area_.left;
            const int right = std::min(span.right, local.right) + at.x - area_.left;
            if (left >= right) continue;
            for (int y = top + at.y - area_.top; y < bottom + at.y - area_.top; ++y) {
                std::uint8_t* row = covered_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
                const int ty = y / kTile;
                // Tile by tile: a full tile is passed over, the others count what they gain.
                for (int x = left; x < right;) {
                    const int tx = x / kTile;
                    const int end = std::min(right, (tx + 1) * kTile);
                    std::int32_t& tile = tileCovered_[static_cast<std::size_t>(ty * tilesAcross_ + tx)];
                    const int pixels = tilePixels(tx, ty);
                    if (tile != pixels) {
                        int gained = 0;
                        for (int i = x; i < end; ++i) {
                            // Looks before marking, so a pixel covered earlier is not counted a
                            // second time.
                            gained += row[i] == 0 ? 1 : 0;
                            row[i] = 1;
                        }
                        if (gained != 0) {
                            added = true;
                            tile += gained;
                            if (tile == pixels) ++fullTiles_;
                        }
                    }
                    x = end;
                }
            }
        }
    }
    return added;
}
