#pragma once

#include "platform/rect.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A set of whole pixels, kept as horizontal bands of x-spans.
//
//   band 0  rows [0, 4)   spans [2, 6) [9, 12)
//   band 1  rows [4, 7)   spans [2, 12)
//
// Invariants, checked by isValid() after every operation in debug builds:
//  - bands are sorted by y, do not overlap and are never empty;
//  - spans in a band are sorted by x, non-empty and never touch or overlap;
//  - two bands that meet (one's bottom is the other's top) never hold the same spans
//    (they are merged).
// So every set of pixels has exactly one representation, and == compares sets.
class Region {
public:
    struct Span {
        int left = 0;   // first pixel
        int right = 0;  // one past the last pixel

        friend bool operator==(const Span&, const Span&) = default;
    };

    struct Band {
        int top = 0;
        int bottom = 0;
        std::uint32_t firstSpan = 0;
        std::uint32_t spanCount = 0;
    };

    Region() = default;
    [[nodiscard]] static Region rect(const Rect& r);
    // The ellipse inscribed in `box` (a circle when the box is square). A pixel belongs to it
    // when its centre lies inside or on the ellipse, computed exactly in integers, so the shape
    // is symmetric and the same pixels come out wherever the box is placed.
    [[nodiscard]] static Region ellipse(const Rect& box);

    [[nodiscard]] bool isEmpty() const { return bands_.empty(); }
    [[nodiscard]] bool contains(int x, int y) const;
    [[nodiscard]] Rect boundingRect() const;
    [[nodiscard]] long long area() const;

    void translate(int dx, int dy);
    [[nodiscard]] Region translated(int dx, int dy) const;

    [[nodiscard]] Region united(const Region& other) const;
    [[nodiscard]] Region subtracted(const Region& other) const;
    [[nodiscard]] Region intersected(const Region& other) const;
    void unite(const Region& other) { *this = united(other); }
    void subtract(const Region& other) { *this = subtracted(other); }
    void intersect(const Region& other) { *this = intersected(other); }

    // The pixels of the region that have at least one 4-neighbour outside it: the 1-pixel
    // frame drawn along the region's own border.
    [[nodiscard]] Region frame() const;

    [[nodiscard]] std::span<const Band> bands() const { return bands_; }
    // Asks for the start of the region's storage ahead of a walk over it: a hint only, for
    // walks over many small regions scattered in memory.
    void prefetch() const;
    [[nodiscard]] std::span<const Span> spans(const Band& band) const
    {
        return {spans_.data() + band.firstSpan, band.spanCount};
    }

    [[nodiscard]] bool isValid() const;

    friend bool operator==(const Region& a, const Region& b);

private:
    enum class Op { Union, Difference, Intersection };
    [[nodiscard]] static Region combine(const Region& a, const Region& b, Op op);
    // Appends a band, merging it into the previous one when they meet with equal spans.
    void appendBand(int top, int bottom, std::span<const Span> spans);

    std::vector<Band> bands_;
    std::vector<Span> spans_;
};
