/*
 * Holds a pixel set as horizontal bands sorted from top to bottom, each with a sorted row of spans
 * kept in one shared array. Shapes are built by appending bands downwards through appendBand, and
 * the set operations go through combine, which sweeps two regions row range by row range and
 * leaves the columns to combineSpans. All of them keep one normal form: no empty bands or spans,
 * no touching spans in a row, and no adjoining bands with equal rows. Equality, the binary
 * searches and the bounding box rely on that form.
 */
#include "platform/region.h"

#include "platform/memory.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// Given both ends of both lists, std::equal also answers false for lists of different length.
bool sameSpans(std::span<const Region::Span> a, std::span<const Region::Span> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Combines two sorted span lists of one row range; `keep` says from (in a, in b) whether a
// pixel belongs to the result.
template <typename Keep>
void combineSpans(std::span<const Region::Span> a, std::span<const Region::Span> b, Keep keep,
                  std::vector<Region::Span>& out)
{
    out.clear();
    std::size_t ia = 0;
    std::size_t ib = 0;
    bool inA = false;
    bool inB = false;
    int openedAt = 0;
    bool open = false;
    constexpr int kEnd = std::numeric_limits<int>::max();
    // Sweeps the edges of both lists from left to right. A list that has run out reports kEnd, so
    // the other one supplies x.
    while (ia < a.size() * 2 || ib < b.size() * 2) {
        // Each span contributes two edges: even index = left, odd index = right.
        const int ea = ia < a.size() * 2 ? (ia % 2 == 0 ? a[ia / 2].left : a[ia / 2].right) : kEnd;
        const int eb = ib < b.size() * 2 ? (ib % 2 == 0 ? b[ib / 2].left : b[ib / 2].right) : kEnd;
        const int x = std::min(ea, eb);
        if (ea == x) {
            inA = ia % 2 == 0;
            ++ia;
        }
        if (eb == x) {
            inB = ib % 2 == 0;
            ++ib;
        }
        // Asked after the edges of both lists at x are taken: for the union of [0, 5) and [5, 9),
        // A closes and B opens at 5, the run stays open, and one span [0, 9) comes out.
        const bool now = keep(inA, inB);
        if (now && !open) {
            if (!out.empty() && out.back().right == x) {
                openedAt = out.back().left;  // touches the previous span: continue it
                out.pop_back();
            } else {
                openedAt = x;
            }
            open = true;
        } else if (!now && open) {
            out.push_back({openedAt, x});
            open = false;
        }
    }
}

}  // namespace

// An empty rectangle gives a region without bands, the form of the empty region.
Region Region::rect(const Rect& r)
{
    Region region;
    if (!r.isEmpty()) {
        const Span span{r.left, r.right};
        region.appendBand(r.top, r.bottom, {&span, 1});
    }
    return region;
}

// Finds one centred span per row. For a 4 x 4 box at (0, 0) the limit is 256. Row 0 has Y = -3 and
// rest = 256 - 9 * 16 = 112, so X² * 16 <= 112 gives X = 1 and the span [1, 3). Row 1 has Y = -1
// and rest 240, which gives X = 3 and the span [0, 4).
Region Region::ellipse(const Rect& box)
{
    Region region;
    if (box.isEmpty()) return region;
    // Work in doubled coordinates about the centre so everything stays integral:
    // X = 2x + 1 - (left + right), Y likewise, A = width, B = height.
    // A pixel is inside when X²B² + Y²A² <= A²B².
    // A²B² outgrows 64 bits for boxes beyond 2^15 pixels a side.
    __extension__ using Wide = __int128;
    const std::int64_t a = box.width();
    const std::int64_t b = box.height();
    const Wide a2 = Wide{a} * a;
    const Wide b2 = Wide{b} * b;
    const Wide limit = a2 * b2;
    const std::int64_t sumX = static_cast<std::int64_t>(box.left) + box.right;
    const std::int64_t sumY = static_cast<std::int64_t>(box.top) + box.bottom;
    for (int y = box.top; y < box.bottom; ++y) {
        const std::int64_t Y = 2 * static_cast<std::int64_t>(y) + 1 - sumY;
        const Wide rest = limit - Wide{Y} * Y * a2;
        if (rest < 0) continue;
        // The largest |X| with X²B² <= rest.
        auto fits = [&](std::int64_t X) { return Wide{X} * X * b2 <= rest; };
        // X runs over 2(x - left) + 1 - A: values of one parity, that of A + 1.
        std::int64_t X = static_cast<std::int64_t>(std::sqrt(static_cast<double>(rest) / static_cast<double>(b2)));
        // The root is taken in floating point and cut to a whole number, so it is a first guess:
        // it is put on the right parity here, and the two loops then step it by 2 until the exact
        // integer test holds for X and fails for X + 2.
        if ((X + a + 1) % 2 != 0) --X;
        while (X >= 0 && !fits(X)) X -= 2;
        while (fits(X + 2)) X += 2;
        // A row near the tip of a narrow ellipse may hold no pixel centre; it gets no band.
        if (X < 0) continue;
        // x = (X + sumX - 1) / 2 is the rightmost pixel; the leftmost is its mirror.
        const std::int64_t right = (X + sumX - 1) / 2 + 1;
        // X has the parity of A + 1 and sumX that of A, so both numerators are even and the
        // halving is exact, for negative coordinates too.
        const std::int64_t left = (-X + sumX - 1) / 2;
        const Span span{static_cast<int>(left), static_cast<int>(right)};
        region.appendBand(y, y + 1, {&span, 1});
    }
    assert(region.isValid());
    return region;
}

bool Region::contains(int x, int y) const
{
    // Finds the first band whose bottom lies beyond y. As bottom is exclusive, y equal to it goes
    // on to the next band; y above the found band's top lies in a gap. The spans are searched the
    // same way by their right edges.
    auto band = std::upper_bound(bands_.begin(), bands_.end(), y,
                                 [](int value, const Band& b) { return value < b.bottom; });
    if (band == bands_.end() || y < band->top) return false;
    const auto row = spans(*band);
    auto span = std::upper_bound(row.begin(), row.end(), x,
                                 [](int value, const Span& s) { return value < s.right; });
    return span != row.end() && x >= span->left;
}

Rect Region::boundingRect() const
{
    if (bands_.empty()) return {};
    Rect r{std::numeric_limits<int>::max(), bands_.front().top, std::numeric_limits<int>::min(),
           bands_.back().bottom};
    // Top and bottom come from the first and last bands, but the sides may be reached in any band.
    // Within a row the first and last spans are enough, as spans are sorted.
    for (const Band& band : bands_) {
        const auto row = spans(band);
        r.left = std::min(r.left, row.front().left);
        r.right = std::max(r.right, row.back().right);
    }
    return r;
}

long long Region::area() const
{
    long long total = 0;
    for (const Band& band : bands_) {
        long long width = 0;
        for (const Span& s : spans(band)) width += s.right - s.left;
        total += width * (band.bottom - band.top);
    }
    return total;
}

// Moving everything by one offset keeps order and gaps, so no bands or spans need merging
// afterwards.
void Region::translate(int dx, int dy)
{
    for (Band& band : bands_) {
        band.top += dy;
        band.bottom += dy;
    }
    if (dx != 0) {
        for (Span& s : spans_) {
            s.left += dx;
            s.right += dx;
        }
    }
}

Region Region::translated(int dx, int dy) const
{
    Region r = *this;
    r.translate(dx, dy);
    return r;
}

Region Region::united(const Region& other) const { return combine(*this, other, Op::Union); }
Region Region::subtracted(const Region& other) const { return combine(*this, other, Op::Difference); }
Region Region::intersected(const Region& other) const { return combine(*this, other, Op::Intersection); }

// Shifting by one pixel and intersecting keeps the pixels whose left, right, upper and lower
// neighbours are all in the region; the frame is the rest. A 4 x 4 square has a 2 x 2 inner part
// and a frame of 12 pixels, while a shape two pixels wide is all frame. Diagonal neighbours do not
// count.
Region Region::frame() const
{
    const Region inner = intersected(translated(1, 0))
                             .intersected(translated(-1, 0))
                             .intersected(translated(0, 1))
                             .intersected(translated(0, -1));
    return subtracted(inner);
}

// Bands must arrive from top to bottom with their spans already sorted and apart; neither is
// checked here. A row equal to that of the band just above lengthens that band, which keeps the
// normal form.
void Region::appendBand(int top, int bottom, std::span<const Span> row)
{
    if (row.empty() || bottom <= top) return;
    if (!bands_.empty()) {
        Band& last = bands_.back();
        if (last.bottom == top && sameSpans(spans(last), row)) {
            last.bottom = bottom;
            return;
        }
    }
    // Bands count their spans in 32 bits, which keeps a band in 16 bytes: a region of more
    // spans than that could not be held in memory anyway.
    if (spans_.size() + row.size() > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
    // The band must be recorded before its spans are inserted, as spans_.size() is at this point
    // the index of its first span.
    bands_.push_back({top, bottom, static_cast<std::uint32_t>(spans_.size()), static_cast<std::uint32_t>(row.size())});
    spans_.insert(spans_.end(), row.begin(), row.end());
}

// Cuts the rows wherever a band of either region starts or ends, so that within a slice both rows
// stay the same. With A on rows 0 to 10 and B on rows 5 to 15 the slices are 0 to 5, 5 to 10 and
// 10 to 15; for a union of equal rows, appendBand joins them again into one band.
Region Region::combine(const Region& a, const Region& b, Op op)
{
    auto keep = [op](bool inA, bool inB) {
        switch (op) {
        case Op::Union: return inA || inB;
        case Op::Difference: return inA && !inB;
        case Op::Intersection: return inA && inB;
        }
        return false;
    };

    Region out;
    out.bands_.reserve(a.bands_.size() + b.bands_.size());
    out.spans_.reserve(a.spans_.size() + b.spans_.size());
    std::vector<Span> row;
    std::size_t ia = 0;
    std::size_t ib = 0;
    constexpr int kNone = std::numeric_limits<int>::max();
    int y = std::min(a.bands_.empty() ? kNone : a.bands_.front().top,
                     b.bands_.empty() ? kNone : b.bands_.front().top);
    while (ia < a.bands_.size() || ib < b.bands_.size()) {
        // Once an input that the result depends on has run out, no later row can add a pixel. A
        // union goes on until both are used up.
        if (op == Op::Intersection && (ia == a.bands_.size() || ib == b.bands_.size())) break;
        if (op == Op::Difference && ia == a.bands_.size()) break;
        const Band* ba = ia < a.bands_.size() ? &a.bands_[ia] : nullptr;
        const Band* bb = ib < b.bands_.size() ? &b.bands_[ib] : nullptr;
        // Starting at or above y is enough to be active, as bands that end at y have already been
        // stepped past.
        const bool activeA = ba && ba->top <= y;
        const bool activeB = bb && bb->top <= y;
        int next = kNone;
        if (ba) next = std::min(next, activeA ? ba->bottom : ba->top);
        // An active band next changes at its bottom, a waiting one at its top; the nearer of the
        // two regions' changes ends the slice.
        if (bb) next = std::min(next, activeB ? bb->bottom : bb->top);
        // With neither active, y lies in a gap between bands and jumps to the next top.
        if (activeA || activeB) {
            const std::span<const Span> sa = activeA ? a.spans(*ba) : std::span<const Span>{};
            const std::span<const Span> sb = activeB ? b.spans(*bb) : std::span<const Span>{};
            combineSpans(sa, sb, keep, row);
            out.appendBand(y, next, row);
        }
        y = next;
        // A band that reaches below y stays current and takes part in the next slice as well.
        if (activeA && ba->bottom == y) ++ia;
        if (activeB && bb->bottom == y) ++ib;
    }
    assert(out.isValid());
    return out;
}

// Checks the normal form, for the asserts in ellipse and combine.
bool Region::isValid() const
{
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const Band& band = bands_[i];
        if (band.bottom <= band.top || band.spanCount == 0) return false;
        if (band.firstSpan + band.spanCount > spans_.size()) return false;
        if (i > 0) {
            const Band& prev = bands_[i - 1];
            if (prev.bottom > band.top) return false;
            // Adjoining bands are allowed if their rows differ; equal ones should have been one
            // band.
            if (prev.bottom == band.top && sameSpans(spans(prev), spans(band))) return false;
        }
        const auto row = spans(band);
        for (std::size_t s = 0; s < row.size(); ++s) {
            if (row[s].right <= row[s].left) return false;
            // Refuses spans that touch as well as those that overlap: [0, 5) and [5, 9) must be
            // stored as [0, 9).
            if (s > 0 && row[s - 1].right >= row[s].left) return false;
        }
    }
    return true;
}

// Comparing band by band is enough because the normal form gives a set of pixels a single
// representation.
bool operator==(const Region& a, const Region& b)
{
    if (a.bands_.size() != b.bands_.size()) return false;
    for (std::size_t i = 0; i < a.bands_.size(); ++i) {
        const auto& ba = a.bands_[i];
        const auto& bb = b.bands_[i];
        if (ba.top != bb.top || ba.bottom != bb.bottom) return false;
        if (!sameSpans(a.spans(ba), b.spans(bb))) return false;
    }
    return true;
}

void Region::prefetch() const
{
    Prefetch(bands_.data());
    Prefetch(spans_.data());
    // Eight spans of two 32-bit ints fill 64 bytes, a common cache line size, so a longer list
    // asks for the following line too.
    if (spans_.size() > 8) Prefetch(spans_.data() + 8);
}
