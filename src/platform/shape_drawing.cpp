#include "platform/shape_drawing.h"

#include "platform/region.h"
#include "platform/surface.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace {

using Spans = std::span<const Region::Span>;

// The spans of a region row by row for rows met in increasing order.
class RowCursor {
public:
    explicit RowCursor(const Region& region) : region_(region), bands_(region.bands()) {}

    Spans at(int y)
    {
        while (next_ < bands_.size() && bands_[next_].bottom <= y) ++next_;
        if (next_ == bands_.size() || bands_[next_].top > y) return {};
        return region_.spans(bands_[next_]);
    }

private:
    const Region& region_;
    std::span<const Region::Band> bands_;
    std::size_t next_ = 0;
};

// One row of the shape as drawn: its pixel x goes to target[x + targetShift] and comes from
// picture[x + pictureShift]; only x in [from, to) lies inside the area and the target.
struct Row {
    Pixel* target;
    int targetShift;
    const Pixel* picture;  // null when the picture has no such row
    int pictureShift;
    int pictureWidth;
    int from;
    int to;

    void fill(int left, int right, Pixel colour) const
    {
        std::fill(target + (left + targetShift), target + (right + targetShift), colour);
    }
};

void CopyRun(const Row& row, int left, int right)
{
    left = std::max(left, row.from);
    right = std::min(right, row.to);
    if (left >= right) return;
    // The part of the run where the picture has pixels: [inFrom, inTo).
    const int inFrom = row.picture ? std::clamp(-row.pictureShift, left, right) : right;
    const int inTo = row.picture ? std::clamp(row.pictureWidth - row.pictureShift, inFrom, right) : right;
    row.fill(left, inFrom, kWhite);
    if (inFrom < inTo) {
        Pixel* out = row.target + (inFrom + row.targetShift);
        const Pixel* in = row.picture + (inFrom + row.pictureShift);
        for (int i = 0; i < inTo - inFrom; ++i) out[i] = (in[i] & kColourBits) | kBlack;
    }
    row.fill(inTo, right, kWhite);
}

bool InGap(const ShapeOutline& outline, int x, int y)
{
    for (int g = 0; g < outline.gapCount; ++g)
        if (outline.gaps[static_cast<std::size_t>(g)].contains(x, y)) return true;
    return false;
}

void BlackenRun(const Row& row, const ShapeOutline& outline, int y, int left, int right)
{
    left = std::max(left, row.from);
    right = std::min(right, row.to);
    if (outline.gapCount == 0) {
        if (left < right) row.fill(left, right, kBlack);
        return;
    }
    for (int x = left; x < right; ++x)
        if (!InGap(outline, x, y)) row.target[x + row.targetShift] = kBlack;
}

// Blackens the border pixels of span [a, b) of row y: its two ends, and the pixels between
// that the rows above and below do not both cover.
void BlackenBorder(const Row& row, const ShapeOutline& outline, int y, Region::Span span, Spans above, Spans below)
{
    const int a = span.left;
    const int b = span.right;
    if (b - a <= 2) {
        BlackenRun(row, outline, y, a, b);
        return;
    }
    BlackenRun(row, outline, y, a, a + 1);
    BlackenRun(row, outline, y, b - 1, b);
    int open = a + 1;  // the first pixel not yet known to be inside
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < above.size() && j < below.size() && open < b - 1) {
        const int left = std::max({above[i].left, below[j].left, open});
        const int right = std::min({above[i].right, below[j].right, b - 1});
        if (left < right) {
            BlackenRun(row, outline, y, open, left);
            open = right;
        }
        if (above[i].right < below[j].right)
            ++i;
        else
            ++j;
    }
    BlackenRun(row, outline, y, open, b - 1);
}

}  // namespace

void DrawShape(Surface& target, Point at, const Region& shape, const Rect& area, const Surface& picture,
               Point pictureAt, const ShapeOutline& outline)
{
    if (target.isNull()) return;
    const Rect clip = area.intersected(target.rect().translated(-at.x, -at.y));
    if (clip.isEmpty()) return;
    RowCursor rows(shape);
    RowCursor rowsAbove(shape);
    RowCursor rowsBelow(shape);
    for (int y = clip.top; y < clip.bottom; ++y) {
        const Spans spans = rows.at(y);
        if (spans.empty()) continue;
        const int py = pictureAt.y + y;
        const bool pictureRow = py >= 0 && py < picture.height();
        const Row row{target.scanline(at.y + y), at.x,        pictureRow ? picture.scanline(py) : nullptr,
                      pictureAt.x,               picture.width(), clip.left, clip.right};
        for (const Region::Span& s : spans) CopyRun(row, s.left, s.right);
        if (!outline.drawn) continue;
        const Spans above = rowsAbove.at(y - 1);
        const Spans below = rowsBelow.at(y + 1);
        for (const Region::Span& s : spans) {
            if (s.right <= clip.left || s.left >= clip.right) continue;
            BlackenBorder(row, outline, y, s, above, below);
        }
    }
}
