#include "platform/shape_drawing.h"

#include "platform/cover_mask.h"
#include "platform/memory.h"
#include "platform/region.h"
#include "platform/surface.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using Spans = std::span<const Region::Span>;

// The spans of a region row by row for rows met in increasing order.
class RowCursor {
public:
    // Starts at row `from`: the bands above it are passed over without being read one by one.
    RowCursor(const Region& region, int from)
        : region_(region), bands_(region.bands()),
          next_(static_cast<std::size_t>(
              std::partition_point(bands_.begin(), bands_.end(), [&](const Region::Band& b) { return b.bottom <= from; }) -
              bands_.begin()))
    {
    }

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

// Both drawings below inline these into their row loops: called, they cost a tenth more.
[[gnu::always_inline]] inline void CopyRun(const Row& row, int left, int right)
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
[[gnu::always_inline]] inline void BlackenBorder(const Row& row, const ShapeOutline& outline, int y, Region::Span span,
                                                Spans above, Spans below)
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

// Draws the rows of `shape` inside `clip` (the shape's coordinates, inside the target) for
// which wanted(y) holds (y in target coordinates), span by span, through cover(y, left, right,
// paint): which calls paint(left, right) for the parts of a span (target coordinates) it lets
// through and answers how many pixels those hold.
template <typename Wanted, typename Cover>
int DrawRows(Surface& target, Point at, const Region& shape, const Rect& clip, const Surface& picture,
             Point pictureAt, const ShapeOutline& outline, Wanted&& wanted, Cover&& cover)
{
    RowCursor rows(shape, clip.top);
    RowCursor rowsAbove(shape, clip.top - 1);
    RowCursor rowsBelow(shape, clip.top + 1);
    int painted = 0;
    for (int y = clip.top; y < clip.bottom; ++y) {
        if (!wanted(at.y + y)) continue;
        const Spans spans = rows.at(y);
        if (spans.empty()) continue;
        const int py = pictureAt.y + y;
        const bool pictureRow = py >= 0 && py < picture.height();
        const Row row{target.scanline(at.y + y), at.x,        pictureRow ? picture.scanline(py) : nullptr,
                      pictureAt.x,               picture.width(), clip.left, clip.right};
        const Spans above = outline.drawn ? rowsAbove.at(y - 1) : Spans{};
        const Spans below = outline.drawn ? rowsBelow.at(y + 1) : Spans{};
        for (const Region::Span& s : spans) {
            const int left = std::max(s.left, clip.left);
            const int right = std::min(s.right, clip.right);
            if (left >= right) continue;
            painted += cover(at.y + y, left + at.x, right + at.x, [&](int a, int b) {
                Row part = row;
                part.from = a - at.x;
                part.to = b - at.x;
                CopyRun(part, s.left, s.right);
                if (outline.drawn) BlackenBorder(part, outline, y, s, above, below);
            });
        }
    }
    return painted;
}

}  // namespace

void DrawShape(Surface& target, Point at, const Region& shape, const Rect& area, const Surface& picture,
               Point pictureAt, const ShapeOutline& outline)
{
    if (target.isNull()) return;
    const Rect clip = area.intersected(target.rect().translated(-at.x, -at.y));
    if (clip.isEmpty()) return;
    DrawRows(
        target, at, shape, clip, picture, pictureAt, outline, [](int) { return true; },
        [](int, int left, int right, auto&& paint) {
            paint(left, right);
            return right - left;
        });
}

int DrawShapeUnder(Surface& target, CoverMask& painted, Point at, const Region& shape, const Rect& area,
                   const Surface& picture, Point pictureAt, const ShapeOutline& outline)
{
    if (target.isNull()) return 0;
    const Rect clip = area.intersected(target.rect().intersected(painted.area()).translated(-at.x, -at.y));
    if (clip.isEmpty()) return 0;
    const int left = clip.left + at.x;
    const int right = clip.right + at.x;
    // Which of the first 64 rows (clipped to a cell of a board, all of them) are still to be
    // painted, found once; rows past those are looked up as they come.
    constexpr int kRemembered = 64;
    std::uint64_t open = 0;
    for (int y = clip.top; y < std::min(clip.bottom, clip.top + kRemembered); ++y)
        if (!painted.IsRowPainted(at.y + y, left, right)) open |= std::uint64_t{1} << (y - clip.top);
    const bool more = clip.height() > kRemembered;
    if (open == 0 && !more) return 0;
    auto wanted = [&](int targetY) {
        const int row = targetY - at.y - clip.top;
        return row < kRemembered ? (open >> row & 1) != 0 : !painted.IsRowPainted(targetY, left, right);
    };
    // The rows are far apart in memory: asked for together, they arrive together.
    for (int y = clip.top; y < clip.bottom; ++y) {
        if (!wanted(at.y + y)) continue;
        const int py = pictureAt.y + y;
        if (py >= 0 && py < picture.height())
            Prefetch(picture.scanline(py) + std::clamp(pictureAt.x + clip.left, 0, picture.width() - 1));
        Prefetch(target.scanline(at.y + y) + left);
    }
    return DrawRows(target, at, shape, clip, picture, pictureAt, outline, wanted,
                    [&](int y, int from, int to, auto&& paint) { return painted.PaintRow(y, from, to, paint); });
}
